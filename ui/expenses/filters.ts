// Which stored expenses the page shows, and the choices of its category filter.
import { supplierNameOf, textField } from './fields';
import type { StoredExpense, SupplierRef } from './types';

export const ALL = 'ALL';

export interface ExpenseFilters {
  /** Inclusive YYYY-MM-DD bounds; empty for none. */
  start: string;
  end: string;
  /** "ALL" or a supplier id. */
  supplierId: string;
  /** "ALL" or a category text. */
  category: string;
  search: string;
}

export const NO_FILTERS: ExpenseFilters = { start: '', end: '', supplierId: ALL, category: ALL, search: '' };

/**
 * The expenses that pass every filter, in the order given. Zero-padded
 * YYYY-MM-DD texts compare as dates, so the bounds compare as text.
 */
export function filterExpenses<E extends StoredExpense>(
  expenses: readonly E[],
  filters: ExpenseFilters,
  suppliers: readonly SupplierRef[],
): E[] {
  const needle = filters.search.toLowerCase();
  return expenses.filter((expense) => {
    const date = textField(expense.date);
    if (filters.start && date < filters.start) return false;
    if (filters.end && date > filters.end) return false;
    if (filters.supplierId !== ALL && textField(expense.supplierId) !== filters.supplierId) return false;
    if (filters.category !== ALL && textField(expense.category) !== filters.category) return false;
    if (needle === '') return true;
    return (
      textField(expense.concept).toLowerCase().includes(needle) ||
      supplierNameOf(expense, suppliers).toLowerCase().includes(needle)
    );
  });
}

/** Every distinct non-empty category, in the order first met. */
export function categoryChoices(expenses: readonly StoredExpense[]): string[] {
  const seen = new Set<string>();
  for (const expense of expenses) {
    const category = textField(expense.category);
    if (category !== '') seen.add(category);
  }
  return [...seen];
}
