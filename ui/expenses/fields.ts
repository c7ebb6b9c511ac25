// The supplier an expense names, as its table and its export show it.
import type { StoredExpense, SupplierRef } from './types';

/** The stored supplier's name, or the empty text when the expense has none or it is not stored. */
export function supplierNameOf(expense: StoredExpense, suppliers: readonly SupplierRef[]): string {
  const id = expense.supplierId ?? '';
  if (id === '') return '';
  return suppliers.find((s) => s.id === id)?.name ?? '';
}

/** The name the table and the export show: the supplier's name, "Varios" when there is none. */
export function supplierLabel(expense: StoredExpense, suppliers: readonly SupplierRef[]): string {
  return supplierNameOf(expense, suppliers) || 'Varios';
}
