// Display formats of the renderers: money in the es-ES currency format and
// document dates as short Spanish numeric dates.

const moneyFormats = new Map<string, Intl.NumberFormat | null>();

function moneyFormat(code: string): Intl.NumberFormat | null {
  if (!moneyFormats.has(code)) {
    let format: Intl.NumberFormat | null = null;
    try {
      format = new Intl.NumberFormat('es-ES', { style: 'currency', currency: code });
    } catch {
      // A code that is no ISO 4217 code: the caller falls back to euros.
    }
    moneyFormats.set(code, format);
  }
  return moneyFormats.get(code)!;
}

/** A field of a record as text; missing values (and records) print as empty text. */
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '';
}

/** A number for display; text and missing values that are not numbers count as 0. */
export function toAmount(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value ?? NaN);
  return Number.isFinite(n) ? n : 0;
}

/**
 * An amount in the es-ES currency format (919,36 €, 12.345,60 €), in the
 * given ISO 4217 currency; euros when the code is missing or invalid.
 */
export function formatCurrency(amount: unknown, currency?: unknown): string {
  const code = typeof currency === 'string' && currency.trim() !== '' ? currency.trim().toUpperCase() : 'EUR';
  const format = moneyFormat(code) ?? moneyFormat('EUR')!;
  return format.format(toAmount(amount));
}

const DATE_FORMAT_UTC = new Intl.DateTimeFormat('es-ES', {
  day: 'numeric',
  month: 'numeric',
  year: 'numeric',
  timeZone: 'UTC',
});
const DATE_FORMAT_LOCAL = new Intl.DateTimeFormat('es-ES', {
  day: 'numeric',
  month: 'numeric',
  year: 'numeric',
});

/**
 * A document date as day/month/year without leading zeros (5/3/2025).
 * A calendar date (YYYY-MM-DD) shows that very day in every time zone; a
 * date and time shows the local day of that instant. Empty when missing;
 * a text that is no date shows as written.
 */
export function formatDisplayDate(value: unknown): string {
  if (typeof value !== 'string' && typeof value !== 'number') return '';
  if (value === '') return '';
  const calendarDay = typeof value === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(value);
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return String(value);
  return (calendarDay ? DATE_FORMAT_UTC : DATE_FORMAT_LOCAL).format(date);
}

/** A number in its shortest decimal form with a point (21, 7.5, 919.36). */
export function plainNumber(value: unknown): string {
  return String(toAmount(value));
}

export interface NetLine {
  quantity?: unknown;
  price?: unknown;
  discountPct?: unknown;
}

/** quantity × price × (1 − discount/100); a missing discount counts as 0. */
export function lineNet(line: NetLine): number {
  return toAmount(line.quantity) * toAmount(line.price) * (1 - toAmount(line.discountPct) / 100);
}
