// Reading a typed amount: a point or a Spanish comma as decimal separator
// ("7.50", "7,50"), and points as thousands separators when a comma is the
// decimal one ("1.234,56").

const PLAIN = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)$/;
const GROUPED = /^[+-]?\d{1,3}(\.\d{3})+,\d*$/;

/** The number typed, or null when the text is empty or no amount. */
export function readDecimal(text: string): number | null {
  const trimmed = text.trim();
  let normalised: string;
  if (GROUPED.test(trimmed)) normalised = trimmed.replace(/\./g, '').replace(',', '.');
  else if (PLAIN.test(trimmed)) normalised = trimmed.replace(',', '.');
  else return null;
  const value = Number(normalised);
  return Number.isFinite(value) ? value : null;
}

/**
 * What a stored amount is worth: a number as it is, a numeric text (as
 * imports may store it, "2" or "12,5") read as typed; null when it cannot be read.
 */
export function amountOf(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string') return readDecimal(value);
  return null;
}

export interface NumberRule {
  /** Whole numbers only (a rate in percent). */
  whole?: boolean;
  /** At most this many decimals (cents: 2). */
  decimals?: number;
}

/**
 * The `pattern` of a text field that takes what `readDecimal` reads under the
 * rule, so the browser's own form check refuses anything else before a save.
 * Written to compile both with and without the `v` flag browsers now use.
 */
export function decimalPattern({ whole = false, decimals }: NumberRule = {}): string {
  if (whole) return '[+\\-]?\\d+';
  const tail = decimals === undefined ? '\\d*' : `\\d{0,${decimals}}`;
  const lead = decimals === undefined ? '\\d+' : `\\d{1,${decimals}}`;
  return `[+\\-]?(\\d+([.,]${tail})?|[.,]${lead}|\\d{1,3}(\\.\\d{3})+,${tail})`;
}

/** Why a typed text breaks the rule, or null when it can be stored (an empty field can). */
export function numberProblem(text: string, rule: NumberRule = {}): string | null {
  if (text.trim() === '') return null;
  if (!new RegExp(`^(?:${decimalPattern(rule)})$`).test(text.trim())) {
    if (readDecimal(text) === null) return 'Número no válido (por ejemplo 7,50)';
    if (rule.whole) return 'Debe ser un número entero';
    return `Como máximo ${rule.decimals} decimales`;
  }
  return null;
}
