import { buildRows, filterRows } from './listSearch';
import type { Document } from './types';

const doc = (id: string, number: string, grandTotal: number, contactId?: string) =>
  ({ id, number, grandTotal, contactId }) as Document;

const rows = buildRows(
  [
    doc('a', 'F2026-001', 121, 'c1'),
    doc('b', 'F2026-002', 1210.5, 'c2'),
    doc('c', 'F2026-121', 50, 'gone'),
    doc('d', '(Borrador)', 99.9),
  ],
  new Map([
    ['c1', 'Ana López'],
    ['c2', 'Talleres Nervión SL'],
  ]),
);

describe('filterRows', () => {
  it.each([
    ['', ['a', 'b', 'c', 'd']],
    ['121', ['a', 'b', 'c']],
    ['f2026-00', ['a', 'b']],
    ['NERVIÓN', ['b']],
    ['ana', ['a']],
    ['1210.5', ['b']],
    ['1210.50', []],
    ['99.9', ['d']],
    ['borrador', ['d']],
  ])('"%s" keeps %j', (search, ids) => {
    const kept = filterRows(rows, search).map((r) => r.doc.id);
    expect(kept).toEqual(ids);
  });

  it('a deleted client shows no name', () => {
    expect(rows[2].clientName).toBeUndefined();
  });
});
