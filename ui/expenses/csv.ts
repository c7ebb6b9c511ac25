// The CSV export of the shown expenses: a heading line and one line per
// expense, separated by single line feeds, with no line end after the last.
import { formatAmount } from '../kit/formats';
import { supplierLabel } from './fields';
import type { StoredExpense, SupplierRef } from './types';

export const CSV_HEADER = 'Fecha,Proveedor,Concepto,Categoría,Método,Estado,Base,IVA,Total';
export const CSV_MEDIA_TYPE = 'text/csv;charset=utf-8;';

/** A spreadsheet would run a cell that begins with one of these as a formula. */
const FORMULA_START = /^[=+\-@\t\r]/;
const NEEDS_QUOTES = /[",\r\n]/;

/** Stored text made inert for spreadsheets: a leading formula character gets a "'" before it. */
function inert(value: string): string {
  return FORMULA_START.test(value) ? `'${value}` : value;
}

function quoted(value: string): string {
  return `"${value.replace(/"/g, '""')}"`;
}

/** A text field that is always quoted. */
export function quotedField(value: string): string {
  return quoted(inert(value));
}

/** A text field written bare unless it holds a comma, a quote or a line break. */
export function bareField(value: string): string {
  const safe = inert(value);
  return NEEDS_QUOTES.test(safe) ? quoted(safe) : safe;
}

export function expenseCsvLine(expense: StoredExpense, suppliers: readonly SupplierRef[]): string {
  const method = expense.paymentMethod ?? '';
  return [
    bareField(expense.date ?? ''),
    quotedField(supplierLabel(expense, suppliers)),
    quotedField(expense.concept ?? ''),
    quotedField(expense.category ?? ''),
    method === '' ? '-' : bareField(method),
    expense.paid === true ? 'Pagado' : 'Pendiente',
    formatAmount(expense.amount ?? 0),
    formatAmount(expense.vatAmount ?? 0),
    formatAmount(expense.total ?? 0),
  ].join(',');
}

export function expensesCsv(expenses: readonly StoredExpense[], suppliers: readonly SupplierRef[]): string {
  return [CSV_HEADER, ...expenses.map((e) => expenseCsvLine(e, suppliers))].join('\n');
}

/** today is a YYYY-MM-DD text. */
export function expensesCsvFileName(today: string): string {
  return `gastos_export_${today}.csv`;
}
