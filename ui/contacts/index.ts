// What other areas may use of the contacts area: the message thread a contact
// gets the first time it is written to.
export { newThreadFor } from './contactRules';
// Kept until the expenses page reads the contact's shape from the data layer.
export type { Contact } from '../data/records';
