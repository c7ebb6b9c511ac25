// What other areas may use of the contacts area: the contact record's shape.
export type { Contact, ContactType } from './types';
