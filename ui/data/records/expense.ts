// The expense record as the expenses page writes it. Records restored from a
// backup may lack any field, so readers treat every field as possibly missing.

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
