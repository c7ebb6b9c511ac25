// Dates as a person in Spain types them, day first: "15/03/2026", "15-3-26",
// "15.03.2026" or "15032026"; a stored date pasted as it is ("2026-03-15")
// reads too. Records keep the YYYY-MM-DD text.

export type DateReading =
  { kind: 'empty' } | { kind: 'date'; iso: string } | { kind: 'invalid'; message: string };

/** What the field asks for when the text has no day, month and year in it. */
export const DATE_FORM_MESSAGE = 'Escribe la fecha como dd/mm/aaaa (por ejemplo 15/03/2026)';

export const DATE_PLACEHOLDER = 'dd/mm/aaaa';

const DAY_FIRST = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4}|\d{2})$/;
const DIGITS_ONLY = /^(\d{2})(\d{2})(\d{4}|\d{2})$/;
const STORED = /^(\d{4})-(\d{2})-(\d{2})$/;

const pad = (n: number) => String(n).padStart(2, '0');

function invalid(message: string): DateReading {
  return { kind: 'invalid', message };
}

/** The parts typed, a two-digit year read as 20xx; null when the text has no such form. */
function parts(text: string): { day: number; month: number; year: string } | null {
  const typed = DAY_FIRST.exec(text) ?? DIGITS_ONLY.exec(text);
  if (typed) {
    const year = typed[3].length === 2 ? `20${typed[3]}` : typed[3];
    return { day: Number(typed[1]), month: Number(typed[2]), year };
  }
  const stored = STORED.exec(text);
  return stored ? { day: Number(stored[3]), month: Number(stored[2]), year: stored[1] } : null;
}

/** The day a typed text names, or why it names none. */
export function readDateText(text: string): DateReading {
  const trimmed = text.trim();
  if (trimmed === '') return { kind: 'empty' };
  const typed = parts(trimmed);
  if (!typed) return invalid(DATE_FORM_MESSAGE);
  const { day, month, year } = typed;
  if (year.startsWith('0')) return invalid(`El año ${year} no es válido`);
  const instant = new Date(Date.UTC(Number(year), month - 1, day));
  const real =
    month >= 1 &&
    month <= 12 &&
    instant.getUTCFullYear() === Number(year) &&
    instant.getUTCMonth() === month - 1 &&
    instant.getUTCDate() === day;
  if (!real) return invalid(`La fecha ${pad(day)}/${pad(month)}/${year} no existe`);
  return { kind: 'date', iso: `${year}-${pad(month)}-${pad(day)}` };
}

/**
 * What a date field shows for a stored value: day/month/year of a
 * YYYY-MM-DD text (a time after it is left out), nothing for a missing
 * value, any other text as written.
 */
export function dateFieldText(stored: unknown): string {
  if (typeof stored !== 'string') return '';
  const date = /^(\d{4})-(\d{2})-(\d{2})(?:$|T)/.exec(stored);
  return date ? `${date[3]}/${date[2]}/${date[1]}` : stored;
}
