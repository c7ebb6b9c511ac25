import { describe, expect, it } from 'vitest';
import { formatBuildDate } from './version';

describe('formatBuildDate', () => {
  // The long es-ES date that Intl gives, for a day of every month and the turns of the year and the day.
  const times = [
    '2026-01-01T00:00:00.000Z',
    '2026-02-27T08:27:59.547Z',
    '2025-03-31T23:59:59.999Z',
    '2024-04-15T12:00:00Z',
    '2024-05-09T10:00:00Z',
    '2024-06-30T22:30:00Z',
    '2023-07-04T06:00:00Z',
    '2023-08-20T18:00:00Z',
    '2022-09-01T01:00:00Z',
    '2022-10-12T12:00:00Z',
    '2021-11-28T15:45:00Z',
    '2020-12-31T23:30:00Z',
  ];
  it.each(times)('%s reads as Intl writes it in the local time zone', (time) => {
    const intl = new Date(time).toLocaleDateString('es-ES', {
      day: 'numeric',
      month: 'long',
      year: 'numeric',
    });
    expect(formatBuildDate(time)).toBe(intl);
  });

  it.each(['', 'no es una fecha', '2026-13-45'])('%j, which is no date, is shown as written', (text) => {
    expect(formatBuildDate(text)).toBe(text);
  });
});
