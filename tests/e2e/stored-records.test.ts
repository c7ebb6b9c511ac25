// The stored records every suite builds (tests/helpers/records.ts), checked
// against the screens' readers without a browser: each reads back as it is
// stored, and holds no member its table's reader does not know, so no suite
// stores a record of a shape the application never writes.
import { describe, expect, it } from 'vitest';
import type { ServedTable } from '../../ui/data/records';
import { TABLE_READERS, readRecord } from '../../ui/data/records/tableReaders';
import {
  storedContact,
  storedExpense,
  storedInvoice,
  storedLine,
  storedQuote,
  storedTemplate,
} from '../helpers/records';

describe('the stored-record builders', () => {
  it.each<[ServedTable, string, Record<string, unknown>]>([
    ['invoices', 'an invoice', storedInvoice('inv-1')],
    [
      'invoices',
      'a paid invoice of three lines',
      storedInvoice('inv-2', {
        status: 'paid',
        paidAmount: 363,
        paidDate: '2026-03-05',
        lines: [storedLine('l1'), storedLine('l2', { quantity: 2, unit: 'hora' })],
      }),
    ],
    ['quotes', 'a quote', storedQuote('quo-1')],
    ['contacts', 'a client', storedContact('c-1')],
    ['contacts', 'a supplier', storedContact('s-1', { type: 'supplier' })],
    ['expenses', 'an expense', storedExpense('e-1')],
    ['templates', 'an invoice template', storedTemplate('t-1')],
    ['templates', 'a quote template', storedTemplate('t-2', { type: 'quote' })],
  ])('%s: %s reads as stored, every member known', (table, _case, record) => {
    expect(readRecord(table, record)).toBe(record);
    const known = Object.keys(TABLE_READERS[table]);
    expect(Object.keys(record).filter((member) => member !== 'id' && !known.includes(member))).toEqual([]);
  });

  it('gives a document the rounded totals of its lines unless told otherwise', () => {
    const lines = [
      storedLine('l1', { quantity: 3, price: 47.5, discountPct: 10 }),
      storedLine('l2', { price: 10, vatPct: 10, retentionPct: 15 }),
    ];
    expect(storedInvoice('inv-3', { lines })).toMatchObject({
      baseTotal: 138.25,
      vatTotal: 27.93,
      retentionTotal: 1.5,
      grandTotal: 164.68,
    });
    expect(storedQuote('quo-2', { lines, grandTotal: 0 })).toMatchObject({
      baseTotal: 138.25,
      grandTotal: 0,
    });
  });
});
