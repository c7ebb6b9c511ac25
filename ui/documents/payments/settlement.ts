// What a payment does to an invoice: the pending amount the payment form
// proposes, whether the invoice is settled, and the records a payment writes.
import { newId } from '../../data/uuid';
import { roundMoney, toNumber } from '../money';
import type { Document, Payment, PaymentMethod } from '../types';

/** What is still to be paid: grandTotal − paidAmount, a missing value counting as 0. */
export function pendingAmount(doc: Pick<Document, 'grandTotal' | 'paidAmount'>): number {
  return toNumber(doc.grandTotal) - toNumber(doc.paidAmount);
}

/** The amount the payment form starts with: the pending amount through its two-decimal text. */
export function proposedAmount(doc: Pick<Document, 'grandTotal' | 'paidAmount'>): number {
  return Number(pendingAmount(doc).toFixed(2));
}

/** Why an amount cannot be registered, or null when it can. */
export function amountProblem(amount: number): string | null {
  if (!Number.isFinite(amount)) return 'Indica el importe cobrado';
  if (amount <= 0) return 'El importe a cobrar debe ser mayor que cero';
  return null;
}

const cents = (x: number) => Math.round(x * 100);

/**
 * Settled when at most one cent stays pending. Compared in whole cents: in
 * doubles 120.99 may fall a hair short of 121 − 0.01.
 */
export function settles(paid: number, grandTotal: number): boolean {
  return cents(paid) >= cents(grandTotal) - 1;
}

/** The payment fields of the invoice after a payment; `paidDate` undefined means removed. */
export type Settlement = {
  paidAmount: number;
  paidDate: string | undefined;
  status: 'paid' | 'sent';
  updatedAt: number;
};

export function settlementAfter(doc: Document, amount: number, date: string, now: number): Settlement {
  const paid = roundMoney(toNumber(doc.paidAmount) + amount);
  const settled = settles(paid, toNumber(doc.grandTotal));
  return {
    paidAmount: paid,
    // A partial payment leaves no settlement date behind, also not an earlier one.
    paidDate: settled ? date : undefined,
    status: settled ? 'paid' : 'sent',
    updatedAt: now,
  };
}

export interface PaymentInput {
  amount: number;
  date: string;
  method: PaymentMethod;
}

export function paymentRecord(doc: Document, input: PaymentInput, now: number): Payment {
  return {
    id: newId(),
    invoiceId: doc.id,
    date: input.date,
    amount: input.amount,
    method: input.method,
    reference: doc.number ?? '',
    createdAt: now,
    updatedAt: now,
  };
}

export function paymentToast(settlement: Settlement): string {
  return settlement.status === 'paid' ? 'Factura marcada como PAGADA' : 'Cobro parcial registrado';
}
