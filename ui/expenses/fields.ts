// Reading the fields of stored expenses: a missing text counts as the empty
// text and a missing number as 0, whatever a restored record carries.
import type { StoredExpense, SupplierRef } from './types';

export function textField(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function numberField(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/** The stored supplier's name, or the empty text when the expense has none or it is not stored. */
export function supplierNameOf(expense: StoredExpense, suppliers: readonly SupplierRef[]): string {
  const id = textField(expense.supplierId);
  if (id === '') return '';
  return textField(suppliers.find((s) => s.id === id)?.name);
}

/** The name the table and the export show: the supplier's name, "Varios" when there is none. */
export function supplierLabel(expense: StoredExpense, suppliers: readonly SupplierRef[]): string {
  return supplierNameOf(expense, suppliers) || 'Varios';
}
