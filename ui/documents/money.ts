// Cents rounding of stored totals and the amount text of the documents screens.

/** Rounds to cents: nudges by the machine epsilon, then rounds halves up. */
export function roundMoney(x: number): number {
  return Math.round((x + Number.EPSILON) * 100) / 100;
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

/**
 * A stored or typed value as a number: numbers as they are, numeric text
 * taken as a number, anything else (empty field, NaN, missing) as 0.
 */
export function toNumber(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}
