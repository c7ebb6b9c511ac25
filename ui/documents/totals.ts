// Line amounts and document totals with the VAT rate groups.
import { roundMoney, toNumber } from './money';
import type { DocumentLine } from './types';

type LineAmounts = Pick<DocumentLine, 'quantity' | 'price'> &
  Partial<Pick<DocumentLine, 'discountPct' | 'vatPct' | 'retentionPct'>>;

export interface RateGroup {
  rate: number;
  base: number;
  vat: number;
}

export interface DocumentTotals {
  base: number;
  vat: number;
  retention: number;
  total: number;
  groups: RateGroup[];
}

export interface StoredTotals {
  baseTotal: number;
  vatTotal: number;
  retentionTotal: number;
  grandTotal: number;
}

/** quantity × price × (1 − discount/100); a field that is not a number counts as 0. */
export function lineBase(line: LineAmounts): number {
  return toNumber(line.quantity) * toNumber(line.price) * (1 - toNumber(line.discountPct) / 100);
}

function isIndexRate(rate: number): boolean {
  return Number.isInteger(rate) && rate >= 0 && rate < 4294967295;
}

/**
 * Unrounded totals of the lines. Groups are visited with the whole rates
 * ascending, then any other rate in order of first appearance; the VAT is
 * summed in that order.
 */
export function computeDocumentTotals(lines: readonly LineAmounts[]): DocumentTotals {
  let base = 0;
  let retention = 0;
  const groups = new Map<number, number>();
  for (const line of lines) {
    const amount = lineBase(line);
    base += amount;
    retention += (amount * toNumber(line.retentionPct)) / 100;
    const rate = toNumber(line.vatPct);
    groups.set(rate, (groups.get(rate) ?? 0) + amount);
  }
  const rates = [...groups.keys()];
  const ordered = [
    ...rates.filter(isIndexRate).sort((a, b) => a - b),
    ...rates.filter((r) => !isIndexRate(r)),
  ];
  let vat = 0;
  const list: RateGroup[] = [];
  for (const rate of ordered) {
    const groupBase = groups.get(rate)!;
    const groupVat = (groupBase * rate) / 100;
    vat += groupVat;
    list.push({ rate, base: groupBase, vat: groupVat });
  }
  return { base, vat, retention, total: base + vat - retention, groups: list };
}

/** The four totals a document stores: each rounded, the grand total from the unrounded sum. */
export function roundedTotals(lines: readonly LineAmounts[]): StoredTotals {
  const t = computeDocumentTotals(lines);
  return {
    baseTotal: roundMoney(t.base),
    vatTotal: roundMoney(t.vat),
    retentionTotal: roundMoney(t.retention),
    grandTotal: roundMoney(t.total),
  };
}

/** The tax breakdown as the editor shows it: highest rate first. */
export function breakdownRows(totals: DocumentTotals): RateGroup[] {
  return [...totals.groups].sort((a, b) => b.rate - a.rate);
}
