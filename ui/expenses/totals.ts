// The three totals over the shown expenses and the amounts a save computes.
import type { StoredExpense } from './types';

export interface ExpenseTotals {
  base: number;
  vat: number;
  total: number;
}

/** Plain sums; only the display rounds. */
export function expenseTotals(expenses: readonly StoredExpense[]): ExpenseTotals {
  const totals = { base: 0, vat: 0, total: 0 };
  for (const expense of expenses) {
    totals.base += expense.amount ?? 0;
    totals.vat += expense.vatAmount ?? 0;
    totals.total += expense.total ?? 0;
  }
  return totals;
}

export interface ExpenseAmounts {
  amount: number;
  vatPct: number;
  vatAmount: number;
  total: number;
}

/** VAT and total from the base and the rate, none of them rounded. */
export function expenseAmounts(amount: number, vatPct: number): ExpenseAmounts {
  const vatAmount = amount * (vatPct / 100);
  return { amount, vatPct, vatAmount, total: amount + vatAmount };
}
