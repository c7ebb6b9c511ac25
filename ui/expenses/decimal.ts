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
