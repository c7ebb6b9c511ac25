// Dates of expenses: stored as YYYY-MM-DD, today taken in UTC.

/** The date part of the current time in UTC. */
export function todayUtc(now: number = Date.now()): string {
  return new Date(now).toISOString().slice(0, 10);
}

/**
 * A stored date as a short date of the system locale. The parts are split,
 * not parsed as midnight UTC, so the day shown is the stored day in every
 * time zone; a text that is no date shows as written.
 */
export function localShortDate(date: string, locale?: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  if (!match) return date;
  const day = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return day.getDate() === Number(match[3]) ? day.toLocaleDateString(locale) : date;
}
