// The record shape of each table a data service reads: what its table's
// reader (tableReaders.ts) gives every screen, so no screen picks its own.
import type { StoredRecord } from '../types';
import type { Communication } from './communication';
import type { Contact } from './contact';
import type { Document, Payment } from './document';
import type { DocumentTemplate } from './documentTemplate';
import type { EmailTemplate } from './emailTemplate';
import type { StoredExpense } from './expense';
import type { InboxMessage, InboxThread } from './inboxThread';
import type { Item } from './item';
import type { RecurringModel } from './recurringModel';
import type { Settings } from './settings';

export interface TableRecords {
  settings: Settings;
  contacts: Contact;
  items: Item;
  invoices: Document;
  quotes: Document;
  recurring_invoices: RecurringModel;
  recurring_quotes: RecurringModel;
  expenses: StoredExpense;
  payments: Payment;
  templates: DocumentTemplate;
  communications: Communication;
  inbox_threads: InboxThread;
  inbox_messages: InboxMessage;
  inbox_templates: StoredRecord;
  email_templates: EmailTemplate;
}

/** A table that a data service reads. */
export type ServedTable = keyof TableRecords;

/** The record a service of the table gives. */
export type RecordOf<T extends ServedTable> = TableRecords[T];
