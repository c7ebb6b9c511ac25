// The expense list's shapes and the page's payment methods.

import type { StoredExpense } from '../data/records';

export type { Expense, StoredExpense } from '../data/records';

export type PaymentMethodCode = 'transfer' | 'card' | 'cash' | 'domiciliation' | 'paypal';

/**
 * An expense as the table lists it: every member but the receipt, which stays
 * in the store until it is downloaded or the expense is edited (both read the
 * whole record by id); `receiptType` is the stored receipt's media type, null
 * when it has none.
 */
export type ListedExpense = Omit<StoredExpense, 'attachment'> & { receiptType: string | null };

/** What the page needs of a supplier contact. */
export interface SupplierRef {
  id: string;
  name?: string;
}

export const PAYMENT_METHODS: ReadonlyArray<{ code: PaymentMethodCode; label: string }> = [
  { code: 'transfer', label: 'Transferencia' },
  { code: 'card', label: 'Tarjeta' },
  { code: 'cash', label: 'Efectivo' },
  { code: 'domiciliation', label: 'Domiciliación' },
  { code: 'paypal', label: 'PayPal' },
];
