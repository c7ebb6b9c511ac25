// The shapes of the stored records that more than one area reads or writes.
export type { Contact, ContactType } from './contact';
export type { InboxThread } from './inboxThread';
