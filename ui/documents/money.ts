// Cents rounding of stored totals and the reading of stored amounts; the
// amount texts of the documents' screens are the kit's (kit/formats.ts).
import { amountOf } from '../kit/decimal';

/** Rounds to cents: nudges by the machine epsilon, then rounds halves up. */
export function roundMoney(x: number): number {
  return Math.round((x + Number.EPSILON) * 100) / 100;
}

/**
 * A stored or typed value as a number: numbers as they are, numeric text
 * read with a decimal comma or point ("2", "12,5"), anything else (empty
 * field, NaN, missing, unreadable text) as 0.
 */
export function toNumber(value: unknown): number {
  return amountOf(value) ?? 0;
}
