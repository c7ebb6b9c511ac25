// @vitest-environment node
import { readColumns, readRecord, readRecords } from './tableReaders';

describe('a stored member read as its shape states', () => {
  // [table, member, stored value, value read (undefined: left out)]
  it.each<[string, string, unknown, unknown]>([
    ['contacts', 'name', 'Ana', 'Ana'],
    ['contacts', 'name', '', ''],
    ['contacts', 'name', 42, '42'],
    ['contacts', 'name', true, 'true'],
    ['contacts', 'name', { first: 'Ana' }, undefined],
    ['contacts', 'name', ['Ana'], undefined],
    ['contacts', 'name', null, undefined],
    ['contacts', 'phone', 34600112233, '34600112233'],
    ['invoices', 'grandTotal', 121.5, 121.5],
    ['invoices', 'grandTotal', '12,5', 12.5],
    ['invoices', 'grandTotal', '2.469,12', 2469.12],
    ['invoices', 'grandTotal', '1,234.56', 1234.56],
    ['invoices', 'grandTotal', '', undefined],
    ['invoices', 'grandTotal', 'sin importe', undefined],
    ['invoices', 'paidAmount', '100', 100],
    ['expenses', 'amount', '12,5', 12.5],
    ['expenses', 'vatPct', '21', 21],
    ['expenses', 'vatAmount', '2,63', 2.63],
    ['expenses', 'total', '15,13', 15.13],
    ['payments', 'amount', '1.000', 1000],
    ['items', 'price', '1.000', 1000],
    ['items', 'vatPct', '10', 10],
    ['recurring_invoices', 'nextRun', '2026-01-01', '2026-01-01'],
    ['settings', 'defaultRetention', '15', '15'],
    ['invoices', 'updatedAt', 'ayer', 'ayer'],
    ['invoices', 'grandTotal', true, undefined],
    ['invoices', 'grandTotal', { v: 1 }, undefined],
    ['invoices', 'grandTotal', [1], undefined],
    ['items', 'active', false, false],
    ['items', 'active', 'true', undefined],
    ['templates', 'tags', ['a', 3, { x: 1 }], ['a', '3']],
    ['templates', 'tags', 'a', undefined],
    ['templates', 'config', { design: {} }, { design: {} }],
    ['templates', 'config', ['x'], undefined],
    ['communications', 'date', 'hoy', 'hoy'],
    ['communications', 'subject', { t: 1 }, undefined],
    ['email_templates', 'updatedAt', 'ayer', undefined],
    ['email_templates', 'createdAt', 5, 5],
    ['settings', 'companyName', 12, '12'],
    ['settings', 'emailSignature', {}, undefined],
  ])('%s.%s stored as %j reads as %j', (table, member, stored, read) => {
    const record = readRecord<Record<string, unknown>>(table, { id: 'r', [member]: stored });
    if (read === undefined) expect(record).not.toHaveProperty(member);
    else expect(record?.[member]).toEqual(read);
  });
});

describe('a stored record read by its table', () => {
  it('keeps members no screen reads, and is the stored object itself when nothing is odd', () => {
    const good = { id: 'c', name: 'Ana', extra: { kept: [1] } };
    expect(readRecord('contacts', good)).toBe(good);
    expect(readRecord('contacts', { ...good, name: { a: 1 } })).toEqual({ id: 'c', extra: { kept: [1] } });
  });

  it('reads the lines of a document and the blocks of an e-mail template entry by entry', () => {
    const doc = readRecord<{ lines: unknown[] }>('invoices', {
      id: 'f',
      lines: [
        { id: 'l1', description: { x: 1 }, quantity: 2, price: [3], note: 'kept' },
        'no line',
        { id: 'l2', quantity: '1,5', price: '1.000', vatPct: '21', discountPct: 'nada' },
      ],
    });
    expect(doc?.lines).toEqual([
      { id: 'l1', quantity: 2, note: 'kept' },
      { id: 'l2', quantity: 1.5, price: 1000, vatPct: 21 },
    ]);
    const template = readRecord<{ blocks: unknown[] }>('email_templates', {
      id: 't',
      blocks: [
        { id: 1, type: 'heading', content: { t: 'x' }, styles: { fontSize: 18, bold: 'yes' } },
        { id: 'b', type: 'text', styles: { fontSize: '14', bold: 'true', paddingY: '8', paddingX: 'x' } },
      ],
    });
    expect(template?.blocks).toEqual([
      { id: '1', type: 'heading', styles: { fontSize: 18 } },
      { id: 'b', type: 'text', styles: { fontSize: 14, bold: true, paddingY: 8 } },
    ]);
  });

  it('reads nothing that is no object, and takes a record without a text id as it is', () => {
    expect(readRecord('contacts', null)).toBeNull();
    expect(readRecord('settings', {})).toEqual({});
    expect(readRecords('contacts', [null, 'x', [1], { id: 5 }, { id: 'ok' }])).toEqual([
      { id: 5 },
      { id: 'ok' },
    ]);
  });

  it('keeps every member of a table no screen reads', () => {
    const stored = { id: 'x', name: { a: 1 } };
    expect(readRecord('inbox_templates', stored)).toBe(stored);
  });

  it('reads columns value by value, an odd value as a missing one', () => {
    const columns = { id: ['a', 'b'], name: [{ a: 1 }, 'Ana'], phone: [null, 600] };
    expect(readColumns('contacts', columns)).toEqual({
      id: ['a', 'b'],
      name: [null, 'Ana'],
      phone: [null, '600'],
    });
  });
});
