// Which stored expenses the page shows, and the choices of its category filter.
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
 * A list's filter keys, made once per list: each expense's date, supplier and
 * category as text, and its concept and supplier name in lower case, so that
 * a keystroke or a filter change only compares texts.
 */
export interface ExpenseIndex<E> {
  readonly all: readonly E[];
  readonly keys: readonly {
    date: string;
    supplierId: string;
    category: string;
    concept: string;
    supplier: string;
  }[];
}

/** The supplier names by id; the first supplier of an id names it. */
function namesById(suppliers: readonly SupplierRef[]): Map<string, string> {
  const names = new Map<string, string>();
  for (const s of suppliers) if (!names.has(s.id)) names.set(s.id, s.name ?? '');
  return names;
}

export function indexExpenses<E extends StoredExpense>(
  expenses: readonly E[],
  suppliers: readonly SupplierRef[],
): ExpenseIndex<E> {
  const names = namesById(suppliers);
  const keys = expenses.map((expense) => {
    const supplierId = expense.supplierId ?? '';
    return {
      date: expense.date ?? '',
      supplierId,
      category: expense.category ?? '',
      concept: (expense.concept ?? '').toLowerCase(),
      supplier: supplierId === '' ? '' : (names.get(supplierId) ?? '').toLowerCase(),
    };
  });
  return { all: expenses, keys };
}

/**
 * The expenses that pass every filter, in the order given. Zero-padded
 * YYYY-MM-DD texts compare as dates, so the bounds compare as text.
 */
export function filterIndexed<E>({ all, keys }: ExpenseIndex<E>, filters: ExpenseFilters): E[] {
  const needle = filters.search.toLowerCase();
  return all.filter((_, i) => {
    const key = keys[i];
    if (filters.start && key.date < filters.start) return false;
    if (filters.end && key.date > filters.end) return false;
    if (filters.supplierId !== ALL && key.supplierId !== filters.supplierId) return false;
    if (filters.category !== ALL && key.category !== filters.category) return false;
    return needle === '' || key.concept.includes(needle) || key.supplier.includes(needle);
  });
}

/** The expenses that pass every filter, in the order given. */
export function filterExpenses<E extends StoredExpense>(
  expenses: readonly E[],
  filters: ExpenseFilters,
  suppliers: readonly SupplierRef[],
): E[] {
  return filterIndexed(indexExpenses(expenses, suppliers), filters);
}

/** Every distinct non-empty category, in the order first met. */
export function categoryChoices(expenses: readonly StoredExpense[]): string[] {
  const seen = new Set<string>();
  for (const expense of expenses) {
    const category = expense.category ?? '';
    if (category !== '') seen.add(category);
  }
  return [...seen];
}
