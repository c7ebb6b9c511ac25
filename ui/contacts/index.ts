// What other areas may use of the contacts area: the message thread a contact
// gets the first time it is written to.
export { newThreadFor } from './contactRules';
