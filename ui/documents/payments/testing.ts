// For the tests of issued documents (payments, sending): an issued invoice
// of 121.00 (100 at 21 %).
import type { Document } from '../types';

export function issuedInvoice(fields: Partial<Document> = {}): Document {
  return {
    id: 'inv-1',
    number: 'F2026-004',
    date: '2026-03-01',
    status: 'sent',
    lines: [],
    notes: '',
    baseTotal: 100,
    vatTotal: 21,
    retentionTotal: 0,
    grandTotal: 121,
    ...fields,
  };
}
