// Records of quotes and invoices (one shape for both tables), of their
// payments and of the yearly counters of their numbers.

export interface DocumentLine {
  id: string;
  description: string;
  quantity: number;
  price: number;
  unit?: string;
  vatPct: number;
  discountPct: number;
  retentionPct: number;
}

export interface Document {
  id: string;
  number: string;
  date: string;
  dueDate?: string;
  status: string;
  contactId?: string;
  templateId?: string;
  lines: DocumentLine[];
  notes: string;
  internalNotes?: string;
  baseTotal: number;
  vatTotal: number;
  retentionTotal: number;
  grandTotal: number;
  paidAmount?: number;
  paidDate?: string;
  quoteId?: string;
  createdAt?: number;
  updatedAt?: number;
  [key: string]: unknown;
}

export type PaymentMethod = 'transfer' | 'card' | 'cash' | 'direct_debit';

export interface Payment {
  id: string;
  invoiceId: string;
  date: string;
  amount: number;
  method: PaymentMethod;
  reference: string;
  createdAt: number;
  updatedAt: number;
}

/** The counter record of table `counters`: the last sequence handed out for a kind and year. */
export interface Counter {
  id: string;
  key: string;
  value: number;
}
