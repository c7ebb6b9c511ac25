// @vitest-environment node
import { readRecords } from '../data/records/tableReaders';
import { expenseAmounts, expenseTotals } from './totals';
import type { StoredExpense } from './types';

describe('expenseAmounts', () => {
  it.each([
    // base, VAT %, VAT amount, total
    [100, 21, 21, 121],
    [0.1, 21, 0.021, 0.121],
    [50, 0, 0, 50],
    [80, 10, 8, 88],
    [7.5, 21, 1.575, 9.075],
  ])('base %s at %s %% gives VAT %s and total %s, unrounded', (base, pct, vat, total) => {
    const amounts = expenseAmounts(base, pct);
    expect(amounts.vatAmount).toBeCloseTo(vat, 12);
    expect(amounts.total).toBeCloseTo(total, 12);
    expect(amounts).toMatchObject({ amount: base, vatPct: pct });
  });

  it('keeps the VAT of a tiny base as computed, not rounded to cents', () => {
    expect(expenseAmounts(0.1, 21).vatAmount).toBe(0.021);
  });
});

describe('expenseTotals', () => {
  it('sums the shown expenses, a missing number counting as 0', () => {
    // As stored and read at the records' door, which reads an amount that is no number as missing.
    const totals = expenseTotals(
      readRecords<StoredExpense>('expenses', [
        { id: '1', amount: 100, vatAmount: 21, total: 121 },
        { id: '2', amount: 0.1, vatAmount: 0.021, total: 0.121 },
        { id: '3' },
        { id: '4', amount: 'mucho', vatAmount: 0, total: 10 },
        { id: '5', amount: null, vatAmount: { v: 1 }, total: 0 },
      ]),
    );
    expect(totals.base).toBeCloseTo(100.1, 12);
    expect(totals.vat).toBeCloseTo(21.021, 12);
    expect(totals.total).toBeCloseTo(131.121, 12);
  });

  it('is zero for no expense', () => {
    expect(expenseTotals([])).toEqual({ base: 0, vat: 0, total: 0 });
  });
});
