// Saving the CSV of the shown expenses through the host.
import { saveTextFile } from '../data/fileSave';
import { CSV_MEDIA_TYPE, expensesCsv, expensesCsvFileName } from './csv';
import { todayUtc } from './dates';
import type { StoredExpense, SupplierRef } from './types';

/** Offers the file for saving; the saved path, or null when the user cancelled. */
export function exportExpensesCsv(
  expenses: readonly StoredExpense[],
  suppliers: readonly SupplierRef[],
): Promise<string | null> {
  return saveTextFile(expensesCsvFileName(todayUtc()), expensesCsv(expenses, suppliers), CSV_MEDIA_TYPE);
}
