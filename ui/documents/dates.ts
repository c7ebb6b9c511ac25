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
