// Dates of documents: text YYYY-MM-DD, today taken in UTC.

export const DAY_MS = 24 * 60 * 60 * 1000;

export function utcDate(ms: number): string {
  return new Date(ms).toISOString().slice(0, 10);
}

export function todayUtc(now = Date.now()): string {
  return utcDate(now);
}

/** Today + 30 days: the instant plus 30 × 24 hours, as a UTC date. */
export function in30DaysUtc(now = Date.now()): string {
  return utcDate(now + 30 * DAY_MS);
}

/** The short es-ES form of a stored date, day/month/year without leading zeros (5/3/2026). */
export function shortDate(date: unknown): string {
  if (typeof date !== 'string') return '';
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(date);
  if (!m) return date;
  return `${Number(m[3])}/${Number(m[2])}/${m[1]}`;
}
