// Shared by the browser and window suites of sending: a client with a phone
// and an issued document of 121.00 (100 at 21 %) dated 5 March 2026.
import { storedContact, storedInvoice, storedQuote } from '../helpers/records';

export const ana = storedContact('c-ana', { name: 'Ana Ruiz', phone: '+34 600-11 22 33' });

export function issued(id: string, kind: 'F' | 'P', contactId: string, fields: object = {}) {
  const build = kind === 'F' ? storedInvoice : storedQuote;
  return build(id, { date: '2026-03-05', dueDate: '2026-04-04', contactId, ...fields });
}
