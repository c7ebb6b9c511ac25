// The one reading of an amount written as text, shared by the CSV import and
// the stored records' readers: an amount a file or an older record holds as
// "12,5", "1.234,56" or "1,234.56" counts the same wherever it is read.
// What the user types into a number field is read by that field (kit/decimal.ts).

/**
 * The amount a text names, the Spanish or the English way, with or without
 * currency signs and spaces ("1.234,56 €" is 1234.56, "1.000" is 1000); a
 * point or comma followed by three or more characters groups thousands.
 * Undefined when the text holds no number at all ("", "sin importe").
 */
export function readAmountText(value: string): number | undefined {
  // Signs, letters and spaces go first, so "12,50 €" is read like "12,50".
  let text = value.replace(/[^0-9.,-]/g, '');
  const lastComma = text.lastIndexOf(',');
  const lastPoint = text.lastIndexOf('.');
  if (lastComma >= 0 && lastPoint >= 0) {
    text = lastComma > lastPoint ? text.replace(/\./g, '').replace(',', '.') : text.replace(/,/g, '');
  } else if (lastComma >= 0) {
    text = text.length - lastComma <= 3 ? text.replace(',', '.') : text.replace(/,/g, '');
  } else if (lastPoint >= 0 && text.length - lastPoint - 1 > 2) {
    text = text.replace(/\./g, '');
  }
  const number = parseFloat(text);
  return Number.isFinite(number) ? number : undefined;
}
