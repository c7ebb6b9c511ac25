import { keysHold, searchAnswer, searchIndex, searchKeys } from './searchIndex';

interface Row {
  id: string;
  name?: string;
  email?: string;
}

const rows: (Row | null)[] = [
  { id: 'a', name: 'Ana López', email: 'ana@taller.es' },
  null,
  { id: 'b', name: 'Bar Pepe' },
  // A name stored as a number, as the records' door reads it.
  { id: 'c', name: '2999', email: 'CLIENTE@EJEMPLO.ES' },
  { id: 'd' },
];
const index = searchIndex(rows, (row: Row) => [row.name, row.email]);
const ids = (found: readonly Row[]) => found.map((row) => row.id);

describe('search index', () => {
  it.each([
    ['', ['a', 'b', 'c', 'd']],
    ['LÓPEZ', ['a']],
    ['taller', ['a']],
    ['pepe', ['b']],
    ['299', ['c']],
    ['ejemplo.es', ['c']],
    ['e', ['a', 'b', 'c']],
    ['zzz', []],
    // A search never matches across two fields.
    ['lópezana', []],
  ])('"%s" finds %j, in the list order', (search, found) => {
    expect(ids(index.filter(search))).toEqual(found);
  });

  it('an empty search answers the list itself, without its empty places', () => {
    expect(index.filter('')).toBe(index.all);
    expect(ids(index.all)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('a list not answered yet is empty', () => {
    expect(searchIndex(undefined, (row: Row) => [row.name]).filter('')).toEqual([]);
  });

  it.each([
    [
      ['Ana', undefined, '12'],
      ['ana', '', '12'],
    ],
    [[], []],
  ])('keys of %j are %j', (values, keys) => {
    expect(searchKeys(values)).toEqual(keys);
  });

  it.each([
    [['ana lópez'], 'LÓPEZ', true],
    [['ana lópez', ''], '', true],
    [[''], 'a', false],
  ])('keys %j hold "%s": %s', (keys, search, held) => {
    expect(keysHold(keys, search)).toBe(held);
  });
});

describe('a search over a list read in two steps', () => {
  // The first part of the list: its first two records.
  const firstPart = searchIndex(rows.slice(0, 3), (row: Row) => [row.name, row.email]);
  it.each<[string, boolean, string[] | undefined]>([
    ['', false, ['a', 'b']],
    ['pepe', false, undefined],
    // Found in the first part, but the rest may hold more.
    ['ana', false, undefined],
    ['', true, ['a', 'b', 'c', 'd']],
    ['pepe', true, ['b']],
    ['zzz', true, []],
  ])('"%s" with the whole list read %s answers %j', (search, complete, found) => {
    const answer = searchAnswer((complete ? index : firstPart).filter, search, complete);
    expect(answer && ids(answer)).toEqual(found);
  });
});
