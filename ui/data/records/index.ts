// The shapes of the stored records, one per table (tableRecords.ts), and of
// the members they hold.
export type { Communication, CommunicationChannel } from './communication';
export type { Contact, ContactType } from './contact';
export type { Counter, Document, DocumentLine, Payment, PaymentMethod } from './document';
export type * from './documentTemplate';
export type {
  EmailAlign,
  EmailBlock,
  EmailBlockStyles,
  EmailBlockType,
  EmailTemplate,
  EmailThemeName,
} from './emailTemplate';
export type { Expense, StoredExpense } from './expense';
export type { InboxMessage, InboxThread } from './inboxThread';
export type { Item } from './item';
export type { Frequency, RecurringModel } from './recurringModel';
export type { Settings } from './settings';
export type { RecordOf, ServedTable, TableRecords } from './tableRecords';
