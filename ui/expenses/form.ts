// The expense form: what it shows when opened and what a save writes.
import { readDecimal } from '../kit';
import { expenseAmounts } from './totals';
import type { StoredExpense } from './types';

export const DEFAULT_VAT = 21;
export const DEFAULT_CATEGORY = 'General';
export const DEFAULT_METHOD = 'transfer';
export const CATEGORY_SUGGESTIONS = [
  'Servicios',
  'Suministros',
  'Alquiler',
  'Nóminas',
  'Impuestos',
  'Software',
  'Oficina',
  'Viajes',
];

export interface ExpenseFormValues {
  date: string;
  supplierId: string;
  concept: string;
  category: string;
  paymentMethod: string;
  amount: string;
  vatPct: string;
  paid: boolean;
}

/**
 * The stored values (a missing number shows 0), or the defaults of a new
 * expense dated today (a YYYY-MM-DD text).
 */
export function expenseFormValues(expense: StoredExpense | null, today: string): ExpenseFormValues {
  if (!expense) {
    return {
      date: today,
      supplierId: '',
      concept: '',
      category: DEFAULT_CATEGORY,
      paymentMethod: DEFAULT_METHOD,
      amount: '',
      vatPct: String(DEFAULT_VAT),
      paid: true,
    };
  }
  return {
    date: expense.date ?? '',
    supplierId: expense.supplierId ?? '',
    concept: expense.concept ?? '',
    category: (expense.category ?? '') || DEFAULT_CATEGORY,
    paymentMethod: (expense.paymentMethod ?? '') || DEFAULT_METHOD,
    amount: String(expense.amount ?? 0),
    vatPct: String(expense.vatPct ?? 0),
    paid: expense.paid === true,
  };
}

export interface ExpenseChanges {
  date: string;
  supplierId: string;
  category: string;
  concept: string;
  paymentMethod: string;
  amount: number;
  vatPct: number;
  vatAmount: number;
  total: number;
  attachment?: string;
  paid: boolean;
  deductible: true;
  updatedAt: number;
}

/**
 * What a save writes. The form's own validation has already required the
 * base; an empty VAT counts as 21. The receipt is the newly read one, else
 * the stored one; without either the field stays absent.
 */
export function expenseChanges(
  values: ExpenseFormValues,
  receipt: { chosen?: string; stored?: unknown },
  now: number,
): ExpenseChanges {
  const amount = readDecimal(values.amount) ?? 0;
  const vatPct = readDecimal(values.vatPct) ?? DEFAULT_VAT;
  const changes: ExpenseChanges = {
    date: values.date,
    supplierId: values.supplierId,
    category: values.category,
    concept: values.concept,
    paymentMethod: values.paymentMethod,
    ...expenseAmounts(amount, vatPct),
    paid: values.paid,
    deductible: true,
    updatedAt: now,
  };
  const attachment = receipt.chosen ?? (typeof receipt.stored === 'string' ? receipt.stored : undefined);
  if (attachment !== undefined) changes.attachment = attachment;
  return changes;
}
