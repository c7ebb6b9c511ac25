// Cents rounding of stored totals and the amount text of the documents screens.
import { amountOf } from '../kit/decimal';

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
 * read with a decimal comma or point ("2", "12,5"), anything else (empty
 * field, NaN, missing, unreadable text) as 0.
 */
export function toNumber(value: unknown): number {
  return amountOf(value) ?? 0;
}
