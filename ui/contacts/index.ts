// What other areas may use of the contacts area: the contact record's shape
// and the message thread a contact gets the first time it is written to.
export type { Contact, ContactType } from './types';
export { newThreadFor, type InboxThread } from './contactRules';
