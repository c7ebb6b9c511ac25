// @vitest-environment node
import { inTimeZone, TIME_ZONES } from '../dashboard/testing/timeZone';
import { localShortDate, todayUtc } from './dates';

describe.each(TIME_ZONES)('expense dates in %s', (zone) => {
  inTimeZone(zone);

  it.each([
    ['2025-03-01', '1/3/2025'],
    ['2024-12-31', '31/12/2024'],
    ['2025-01-01', '1/1/2025'],
    ['2025-02-30', '2025-02-30'],
    ['ayer', 'ayer'],
    ['', ''],
  ])('the stored date %j shows as %j', (date, shown) => {
    expect(localShortDate(date, 'es-ES')).toBe(shown);
  });

  it.each([
    // 23:30 UTC on 31 March is already 1 April in Madrid and still 31 March in Los Angeles.
    [Date.UTC(2025, 2, 31, 23, 30), '2025-03-31'],
    [Date.UTC(2025, 3, 1, 0, 30), '2025-04-01'],
  ])('today at %s is the UTC date %s', (now, today) => {
    expect(todayUtc(now)).toBe(today);
  });
});
