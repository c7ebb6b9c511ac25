// Readers for the values found in CSV cells and other outside data: Spanish
// and English amounts, day-first dates, VAT rates, phones and tax ids.
import { readAmountText } from '../data/amountText';

/** Amounts written the Spanish or the English way, with or without currency signs: "1.234,56 €" is 1234.56; no number gives 0. */
export function parseAmount(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (value === undefined || value === null || value === '') return 0;
  return readAmountText(String(value)) ?? 0;
}

const pad2 = (digits: string) => digits.padStart(2, '0');

const MONTHS: Record<string, number> = Object.assign(Object.create(null), {
  ene: 1,
  jan: 1,
  feb: 2,
  mar: 3,
  abr: 4,
  apr: 4,
  may: 5,
  jun: 6,
  jul: 7,
  ago: 8,
  aug: 8,
  sep: 9,
  set: 9,
  oct: 10,
  nov: 11,
  dic: 12,
  dec: 12,
});

function validDay(year: number, month: number, day: number): boolean {
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= new Date(Date.UTC(year, month, 0)).getUTCDate();
}

function ymd(year: number, month: number, day: number): string {
  return `${year}-${pad2(String(month))}-${pad2(String(day))}`;
}

/**
 * Further day-first forms: "05.03.2024", "5 de marzo de 2024", "5-mar-2024".
 * Never the engine's own date reading, which takes "05/03/2024" month first.
 */
function parseOtherDate(text: string): string | null {
  let m = /^(\d{1,2})[.\s](\d{1,2})[.\s](\d{4})$/.exec(text);
  if (m && validDay(+m[3], +m[2], +m[1])) return ymd(+m[3], +m[2], +m[1]);
  m = /^(\d{1,2})(?:\s+de\s+|[\s./-]+)([a-záéíóú]+)\.?(?:\s+de\s+|[\s./-]+)(\d{4})$/i.exec(text);
  if (m) {
    const month = MONTHS[m[2].toLowerCase().slice(0, 3)];
    if (month && validDay(+m[3], month, +m[1])) return ymd(+m[3], month, +m[1]);
  }
  return null;
}

/** A time of day after a date ("10:30", "10:30:15", "10:30 h"), which the date leaves out. */
const TIME_OF_DAY = /\s+\d{1,2}:\d{2}(?::\d{2}(?:[.,]\d+)?)?(?:\s*(?:h|[ap]\.?\s?m\.?))?$/i;

/** "05/03/24": a two-digit year is one of this century. */
function parseShortYear(text: string): string | null {
  const m = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2})$/.exec(text);
  if (!m) return null;
  const year = 2000 + Number(m[3]);
  return validDay(year, +m[2], +m[1]) ? ymd(year, +m[2], +m[1]) : null;
}

/**
 * A date as YYYY-MM-DD, day first for the short forms ("05/03/2024",
 * "05/03/24", each also with a time, which is left out); null when it cannot
 * be read.
 */
export function parseDate(value: unknown): string | null {
  if (value === undefined || value === null || value === '') return null;
  const text = String(value).trim();
  const day = text.replace(TIME_OF_DAY, '');
  let m = /^(\d{1,2})[/-](\d{1,2})[/-](\d{4})$/.exec(day);
  if (m) return `${m[3]}-${pad2(m[2])}-${pad2(m[1])}`;
  m = /^(\d{4})[/-](\d{1,2})[/-](\d{1,2})/.exec(text);
  if (m) return `${m[1]}-${pad2(m[2])}-${pad2(m[3])}`;
  return parseShortYear(day) ?? parseOtherDate(day);
}

/** A VAT rate in percent: empty is 21, "21%" is 21, a fraction such as 0,21 is 21. */
export function parseVatPct(value: unknown): number {
  if (value === undefined || value === null || value === '') return 21;
  const rate = parseAmount(String(value).replace('%', '').trim());
  // Rounded to millionths so 0.07 gives 7, not 7.000000000000001.
  return rate > 0 && rate < 1 ? Math.round(rate * 100 * 1e6) / 1e6 : rate;
}

export function normalizePhone(value: unknown): string {
  if (value === undefined || value === null || value === '') return '';
  return String(value).replace(/[^0-9+]/g, '');
}

export function normalizeTaxId(value: unknown): string {
  if (value === undefined || value === null || value === '') return '';
  return String(value)
    .toUpperCase()
    .replace(/[^A-Z0-9]/g, '');
}

/** To cents, halves upward. */
export function roundCents(amount: number): number {
  return Math.round(amount * 100) / 100;
}

/** Today's calendar date in UTC. */
export function todayUtc(): string {
  return new Date().toISOString().slice(0, 10);
}
