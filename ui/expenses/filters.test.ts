// @vitest-environment node
import { ALL, NO_FILTERS, categoryChoices, filterExpenses, type ExpenseFilters } from './filters';
import type { StoredExpense, SupplierRef } from './types';

const suppliers: SupplierRef[] = [
  { id: 's-luz', name: 'Iberluz' },
  { id: 's-net', name: 'Redes Norte, S.L.' },
];

const expenses: StoredExpense[] = [
  { id: 'a', date: '2025-03-01', supplierId: 's-luz', category: 'Suministros', concept: 'Factura de luz' },
  { id: 'b', date: '2025-03-15', supplierId: 's-net', category: 'Servicios', concept: 'Fibra oficina' },
  { id: 'c', date: '2025-03-31', supplierId: '', category: 'Oficina', concept: 'Papel y tóner' },
  { id: 'd', date: '2025-04-01', supplierId: 's-gone', category: '', concept: 'Varios gastos' },
  { id: 'e' }, // restored from a backup with nothing but its id
];

function shown(filters: Partial<ExpenseFilters>): string[] {
  return filterExpenses(expenses, { ...NO_FILTERS, ...filters }, suppliers).map((e) => e.id);
}

describe('filterExpenses', () => {
  it.each<[string, Partial<ExpenseFilters>, string[]]>([
    ['no filter shows every expense in the given order', {}, ['a', 'b', 'c', 'd', 'e']],
    ['the start day itself is shown', { start: '2025-03-15' }, ['b', 'c', 'd']],
    ['the end day itself is shown', { end: '2025-03-15' }, ['a', 'b', 'e']],
    [
      'only an end shows everything up to that day; an undated text sorts first',
      { end: '2025-03-31' },
      ['a', 'b', 'c', 'e'],
    ],
    ['both bounds inclusive', { start: '2025-03-01', end: '2025-03-31' }, ['a', 'b', 'c']],
    ['a range with nothing in it', { start: '2026-01-01' }, []],
    ['one supplier', { supplierId: 's-net' }, ['b']],
    ['supplier ALL', { supplierId: ALL }, ['a', 'b', 'c', 'd', 'e']],
    ['one category', { category: 'Oficina' }, ['c']],
    ['search in the concept, whatever the case', { search: 'FIBRA' }, ['b']],
    ['search in the supplier name', { search: 'iberl' }, ['a']],
    ['search finds text inside a supplier name with a comma', { search: 'norte, s' }, ['b']],
    ['Varios is no supplier name: only the concept that holds it', { search: 'varios' }, ['d']],
    ['a supplier no longer stored has no name to search', { search: 's-gone' }, []],
    ['every filter must hold', { supplierId: 's-luz', search: 'fibra' }, []],
  ])('%s', (_name, filters, ids) => {
    expect(shown(filters)).toEqual(ids);
  });
});

describe('categoryChoices', () => {
  it('lists each non-empty category once, in the order first met', () => {
    const list: StoredExpense[] = [
      { id: '1', category: 'Software' },
      { id: '2', category: '' },
      { id: '3', category: 'Viajes' },
      { id: '4', category: 'Software' },
      { id: '5' },
    ];
    expect(categoryChoices(list)).toEqual(['Software', 'Viajes']);
  });
});
