// The expense record as this page writes it. Records restored from a backup
// may lack any field, so readers treat every field as possibly missing.

export type PaymentMethodCode = 'transfer' | 'card' | 'cash' | 'domiciliation' | 'paypal';

export interface Expense {
  id: string;
  /** YYYY-MM-DD. */
  date: string;
  /** Id of a supplier contact, or the empty text for none. */
  supplierId: string;
  category: string;
  concept: string;
  /** Taxable base in euros. */
  amount: number;
  vatPct: number;
  /** amount × vatPct / 100, not rounded. */
  vatAmount: number;
  /** amount + vatAmount, not rounded. */
  total: number;
  paymentMethod: string;
  /** The whole receipt file as a data URL; absent when none was ever attached. */
  attachment?: string;
  paid: boolean;
  deductible: boolean;
  createdAt?: number;
  updatedAt?: number;
}

/** A stored expense as read: any field may be missing. */
export type StoredExpense = Partial<Expense> & { id: string };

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
