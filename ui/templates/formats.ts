// Field texts and plain numbers of the renderers; their money and date
// formats are the kit's (kit/formats.ts).
import { toAmount } from '../kit/formats';

/** A field of a record as text; missing values (and records) print as empty text. */
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '';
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
