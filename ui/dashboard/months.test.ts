// @vitest-environment node
import { expenseMonth, invoiceMonth, monthIndex, monthLabel, monthOfDate } from './months';
import { TIME_ZONES, inTimeZone } from './testing/timeZone';

describe.each(TIME_ZONES)('months in %s', (zone) => {
  inTimeZone(zone);

  it.each<[unknown, number | null]>([
    ['2025-03-01', monthIndex(2025, 3)],
    ['2025-03-31', monthIndex(2025, 3)],
    ['2024-12-01', monthIndex(2024, 12)],
    ['2025-01-01', monthIndex(2025, 1)],
    ['2025-03-01T00:00:00Z', monthIndex(2025, 3)],
    ['2025-13-01', null],
    ['2025-00-10', null],
    ['2025-03-00', null],
    ['2025-03-32', null],
    ['2025-3-01', null],
    ['2025/03/01', null],
    [' 2025-03-01', null],
    ['02025-03-01', null],
    ['2025-03-0', null],
    ['２０２５-03-01', null],
    ['0000-01-01', monthIndex(0, 1)],
    ['5/3/2025', null],
    ['', null],
    [undefined, null],
    [20250301, null],
  ])('the stored date %j is in month %s', (date, month) => {
    expect(monthOfDate(date)).toBe(month);
    expect(expenseMonth({ date })).toBe(month);
  });

  it('takes the date of an invoice before its creation time', () => {
    expect(invoiceMonth({ date: '2025-03-01', createdAt: Date.UTC(2024, 5, 1) })).toBe(monthIndex(2025, 3));
  });

  it('gives an invoice with an unreadable date no month, whatever its creation time', () => {
    expect(invoiceMonth({ date: 'ayer', createdAt: Date.UTC(2025, 2, 10) })).toBeNull();
  });

  it('gives an invoice with neither date nor creation time no month', () => {
    expect(invoiceMonth({ date: '' })).toBeNull();
  });
});

describe('the local month of an undated invoice', () => {
  // 1 March 2025 at 03:00 UTC is still 28 February in Los Angeles.
  const createdAt = Date.UTC(2025, 2, 1, 3, 0);

  describe('in Madrid', () => {
    inTimeZone('Europe/Madrid');
    it('is March', () => expect(invoiceMonth({ date: '', createdAt })).toBe(monthIndex(2025, 3)));
  });

  describe('in Los Angeles', () => {
    inTimeZone('America/Los_Angeles');
    it('is February', () => expect(invoiceMonth({ createdAt })).toBe(monthIndex(2025, 2)));
  });
});

describe.each(TIME_ZONES)('month labels in %s', (zone) => {
  inTimeZone(zone);

  it('are the es-ES short names with a capital first letter', () => {
    const labels = Array.from({ length: 12 }, (_, m) => monthLabel(monthIndex(2025, m + 1)));
    expect(labels.slice(0, 8)).toEqual(['Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago']);
    expect(labels[8]).toMatch(/^Sept?$/);
    expect(labels.slice(9)).toEqual(['Oct', 'Nov', 'Dic']);
  });
});
