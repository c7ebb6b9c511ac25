// The display formats of money and dates that every screen shares. Two money
// forms: the es-ES currency format (renderers, dashboard, item prices,
// expense total cards) and two decimals with a point and " €" (the documents'
// screens, the expense table, the message texts).

/** A value shown as a number: numbers as they are, numeric text as `Number` reads it, anything else 0. */
export function toAmount(value: unknown): number {
  const n = typeof value === 'number' ? value : Number(value ?? NaN);
  return Number.isFinite(n) ? n : 0;
}

/**
 * Two decimals from the exact double value (an exact half goes away from
 * zero), a point, no grouping. A value that is not a finite number shows 0.00.
 */
export function formatAmount(x: number): string {
  return (Number.isFinite(x) ? x : 0).toFixed(2);
}

/** An amount followed by " €". */
export function formatEuro(x: number): string {
  return `${formatAmount(x)} €`;
}

// Each formatter is made at its first use, not as the interface loads: the
// first es-ES formatter loads the locale data, which would hold up the start.
function once<T>(make: () => T): () => T {
  let made: T | undefined;
  return () => (made ??= make());
}

const currencyFormats = new Map<string, Intl.NumberFormat | null>();

function currencyFormat(code: string): Intl.NumberFormat | null {
  if (!currencyFormats.has(code)) {
    let format: Intl.NumberFormat | null = null;
    try {
      format = new Intl.NumberFormat('es-ES', { style: 'currency', currency: code });
    } catch {
      // A code that is no ISO 4217 code: the caller falls back to euros.
    }
    currencyFormats.set(code, format);
  }
  return currencyFormats.get(code)!;
}

/**
 * An amount in the es-ES currency format (919,36 €, 12.345,60 €), in the
 * given ISO 4217 currency; euros when the code is missing or invalid.
 */
export function formatCurrency(amount: unknown, currency?: unknown): string {
  const code = typeof currency === 'string' && currency.trim() !== '' ? currency.trim().toUpperCase() : 'EUR';
  const format = currencyFormat(code) ?? currencyFormat('EUR')!;
  return format.format(toAmount(amount));
}

/** es-ES euros with two decimals (1234,56 €, 12.345,60 €); an amount that is no finite number shows 0,00 €. */
export function formatEuros(amount: number): string {
  return formatCurrency(amount, 'EUR');
}

const WHOLE_EUROS = once(
  () =>
    new Intl.NumberFormat('es-ES', {
      style: 'currency',
      currency: 'EUR',
      minimumFractionDigits: 0,
      maximumFractionDigits: 0,
    }),
);

/**
 * es-ES euros without decimals (1235 €, 12.345 €); an amount that rounds to
 * nothing shows 0 €, never −0 €. Written out here as Intl writes it (halves
 * away from zero, a "." between thousands only from five digits on, a no-break
 * space before the sign): the dashboard's figures are the first amounts of
 * every start, and the first es-ES formatter loads the locale data (some 20 to
 * 30 ms) on that path. Amounts beyond any book's go to Intl.
 */
export function formatEuroWhole(amount: number): string {
  const value = Number.isFinite(amount) ? amount : 0;
  const whole = Math.round(Math.abs(value));
  if (whole >= 1e15) return WHOLE_EUROS().format(value);
  const digits = String(whole);
  const grouped = digits.length < 5 ? digits : digits.replace(/\B(?=(\d{3})+$)/g, '.');
  return `${value < 0 && whole > 0 ? '-' : ''}${grouped}\u00a0€`;
}

const DAY_MONTH_YEAR = { day: 'numeric', month: 'numeric', year: 'numeric' } as const;
const DATE_FORMAT_UTC = once(() => new Intl.DateTimeFormat('es-ES', { ...DAY_MONTH_YEAR, timeZone: 'UTC' }));
const DATE_FORMAT_LOCAL = once(() => new Intl.DateTimeFormat('es-ES', DAY_MONTH_YEAR));

/**
 * A document date as the renderers print it, day/month/year without leading
 * zeros (5/3/2025). A calendar date (YYYY-MM-DD) shows that very day in every
 * time zone; a date and time shows the local day of that instant. Empty when
 * missing; a text that is no date shows as written.
 */
export function formatDisplayDate(value: unknown): string {
  if (typeof value !== 'string' && typeof value !== 'number') return '';
  if (value === '') return '';
  const calendarDay = typeof value === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(value);
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return String(value);
  return (calendarDay ? DATE_FORMAT_UTC : DATE_FORMAT_LOCAL)().format(date);
}

/**
 * A stored date as the documents' screens show it, day/month/year without
 * leading zeros (5/3/2026), read from its first ten characters; other text
 * shows as written, anything else as empty text.
 */
export function shortDate(date: unknown): string {
  if (typeof date !== 'string') return '';
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(date);
  if (!m) return date;
  return `${Number(m[3])}/${Number(m[2])}/${m[1]}`;
}

/** Made once: a formatter costs far more to make than to use. */
const COMMUNICATION_DATE = once(
  () =>
    new Intl.DateTimeFormat('es-ES', {
      day: 'numeric',
      month: 'short',
      hour: '2-digit',
      minute: '2-digit',
    }),
);

/** Day, short month, hour and minute in the es-ES form, local time; empty for no time. */
export function formatCommunicationDate(ms: number): string {
  if (!Number.isFinite(ms)) return '';
  const date = new Date(ms);
  return Number.isNaN(date.getTime()) ? '' : COMMUNICATION_DATE().format(date);
}

const SHORT_MONTH = once(() => new Intl.DateTimeFormat('es-ES', { month: 'short', timeZone: 'UTC' }));

// The names es-ES gives (its "sept." since CLDR 38), without the point, as a
// table for the same reason as formatEuroWhole: the chart's months are worked
// out with the dashboard's first figures.
const SHORT_MONTH_NAMES = [
  'Ene',
  'Feb',
  'Mar',
  'Abr',
  'May',
  'Jun',
  'Jul',
  'Ago',
  'Sept',
  'Oct',
  'Nov',
  'Dic',
];

/** The es-ES short name of a month (0 to 11; others count on into the next years) with a capital first letter (Ene, Feb, Mar). */
export function shortMonthName(year: number, month: number): string {
  if (Number.isInteger(month)) return SHORT_MONTH_NAMES[((month % 12) + 12) % 12];
  const name = SHORT_MONTH()
    .format(Date.UTC(year, month, 15))
    .replace(/\.$/, '');
  return name.charAt(0).toUpperCase() + name.slice(1);
}

/** The es-ES name of the local weekday, in lower case (lunes). */
export function weekdayName(date: Date): string {
  return date.toLocaleDateString('es-ES', { weekday: 'long' }).toLowerCase();
}

/** The es-ES local day and month name (15 de marzo). */
export function dayAndMonthName(date: Date): string {
  return date.toLocaleDateString('es-ES', { day: 'numeric', month: 'long' });
}

/** The es-ES local date and time to the second (05/03/2026, 14:07:09). */
export function formatLocalDateTime(date: Date): string {
  return date.toLocaleString('es-ES', {
    day: '2-digit',
    month: '2-digit',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
  });
}
