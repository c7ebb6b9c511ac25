import { buildRows, filterRows, searchRows, type RowSearch } from './listSearch';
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

describe('searchRows, typed one key after another', () => {
  const otherRows = buildRows([doc('e', 'F2026-121', 7, 'c1')], new Map([['c1', 'Ana López']]));
  it.each([
    ['keys added at the end', ['1', '12', '121']],
    ['keys added in front', ['21', '121']],
    ['a key taken away', ['121', '12']],
    ['a text in another case', ['n', 'NE', 'nErVióN']],
    ['the box emptied and typed again', ['ana', '', 'f']],
    ['a text that no longer holds the last one', ['ana', 'f2026']],
  ])('%s answer as a search from scratch', (_, typed) => {
    let last: RowSearch | undefined;
    for (const text of typed) {
      last = searchRows(rows, text, last);
      expect(last.kept.map((r) => r.doc.id)).toEqual(filterRows(rows, text).map((r) => r.doc.id));
    }
  });

  it('a new list is searched whole, not narrowed from the last one', () => {
    const last = searchRows(rows, '12');
    expect(searchRows(otherRows, '121', last).kept.map((r) => r.doc.id)).toEqual(['e']);
  });
});
