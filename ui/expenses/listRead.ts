// The expenses list as the page reads it: every member of every expense by
// columns, the receipt only by its head (enough for its media type), so a
// list of receipts weighs no more than one without them. A failed read
// rejects with the host's text, never answering an empty list.
import { expensesApi } from '../data/api';
import { dataUrlMediaType } from './receipt';
import type { Expense, ListedExpense, StoredExpense } from './types';

type ListedMember = keyof Expense & string;

/** Every member a listed expense needs; a member a record lacks reads null (a missing value). */
const LISTED: readonly ListedMember[] = [
  'id',
  'date',
  'supplierId',
  'category',
  'concept',
  'amount',
  'vatPct',
  'vatAmount',
  'total',
  'paymentMethod',
  'paid',
  'deductible',
  'createdAt',
  'updatedAt',
  'attachment',
];

/** The expenses in the data service's order, each with its receipt's media type instead of the receipt. */
export async function listExpenses(): Promise<ListedExpense[]> {
  const rows = await expensesApi.allByColumnsOrThrow(LISTED, ['attachment']);
  return rows.map(({ attachment, ...expense }) => ({
    // The page reads a member a record lacks (null here) as it reads a missing one.
    ...(expense as Omit<StoredExpense, 'attachment'>),
    receiptType: dataUrlMediaType(attachment),
  }));
}
