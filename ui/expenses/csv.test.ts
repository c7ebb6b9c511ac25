// @vitest-environment node
import { CSV_HEADER, expenseCsvLine, expensesCsv, expensesCsvFileName } from './csv';
import type { StoredExpense, SupplierRef } from './types';

const suppliers: SupplierRef[] = [
  { id: 's1', name: 'Papelería Sol' },
  { id: 's2', name: 'Redes Norte, S.L.' },
  { id: 's3', name: '=HYPERLINK("http://x","y")' },
];

const base: StoredExpense = {
  id: 'e',
  date: '2025-03-05',
  supplierId: 's1',
  concept: 'Folios',
  category: 'Oficina',
  paymentMethod: 'card',
  amount: 100,
  vatAmount: 21,
  total: 121,
  paid: true,
};

describe('expenseCsvLine', () => {
  it.each<[string, Partial<StoredExpense>, string]>([
    ['a plain expense', {}, '2025-03-05,"Papelería Sol","Folios","Oficina",card,Pagado,100.00,21.00,121.00'],
    [
      'pending',
      { paid: false },
      '2025-03-05,"Papelería Sol","Folios","Oficina",card,Pendiente,100.00,21.00,121.00',
    ],
    [
      'no supplier',
      { supplierId: '' },
      '2025-03-05,"Varios","Folios","Oficina",card,Pagado,100.00,21.00,121.00',
    ],
    [
      'a supplier not stored',
      { supplierId: 'gone' },
      '2025-03-05,"Varios","Folios","Oficina",card,Pagado,100.00,21.00,121.00',
    ],
    [
      'a supplier with a comma stays one field',
      { supplierId: 's2' },
      '2025-03-05,"Redes Norte, S.L.","Folios","Oficina",card,Pagado,100.00,21.00,121.00',
    ],
    [
      'inner quotes doubled',
      { concept: 'Cable "HDMI" 2m' },
      '2025-03-05,"Papelería Sol","Cable ""HDMI"" 2m","Oficina",card,Pagado,100.00,21.00,121.00',
    ],
    [
      'a line break stays inside the quotes',
      { concept: 'Uno\nDos' },
      '2025-03-05,"Papelería Sol","Uno\nDos","Oficina",card,Pagado,100.00,21.00,121.00',
    ],
    [
      'no method',
      { paymentMethod: '' },
      '2025-03-05,"Papelería Sol","Folios","Oficina",-,Pagado,100.00,21.00,121.00',
    ],
    [
      'unrounded amounts shown with two decimals',
      { amount: 0.1, vatAmount: 0.021, total: 0.121 },
      '2025-03-05,"Papelería Sol","Folios","Oficina",card,Pagado,0.10,0.02,0.12',
    ],
    [
      'empty category',
      { category: '' },
      '2025-03-05,"Papelería Sol","Folios","",card,Pagado,100.00,21.00,121.00',
    ],
  ])('%s', (_name, change, line) => {
    expect(expenseCsvLine({ ...base, ...change }, suppliers)).toBe(line);
  });

  it.each<[string, Partial<StoredExpense>, string]>([
    ['a formula in the concept', { concept: '=1+2' }, `"'=1+2"`],
    ['a plus', { concept: '+34 600' }, `"'+34 600"`],
    ['a minus', { concept: '-5' }, `"'-5"`],
    ['an at sign', { concept: '@SUM(A1)' }, `"'@SUM(A1)"`],
    ['a tab', { concept: '\t=1' }, `"'\t=1"`],
    ['a carriage return', { concept: '\r=1' }, `"'\r=1"`],
    ['a formula with quotes', { concept: '=HYPERLINK("x")' }, `"'=HYPERLINK(""x"")"`],
    ['an equals sign inside is harmless', { concept: 'a=b' }, '"a=b"'],
  ])('spreadsheet-safe concept: %s', (_name, change, field) => {
    expect(expenseCsvLine({ ...base, ...change }, suppliers).split(',"Oficina"')[0]).toBe(
      `2025-03-05,"Papelería Sol",${field}`,
    );
  });

  it.each<[string, Partial<StoredExpense>, string]>([
    [
      'a formula in the supplier name',
      { supplierId: 's3' },
      `2025-03-05,"'=HYPERLINK(""http://x"",""y"")","Folios","Oficina",card`,
    ],
    ['a formula in the category', { category: '@x' }, `2025-03-05,"Papelería Sol","Folios","'@x",card`],
    ['a formula in the stored date', { date: '=1+1' }, `'=1+1,"Papelería Sol","Folios","Oficina",card`],
    [
      'a comma in the stored date',
      { date: '5,3,2025' },
      `"5,3,2025","Papelería Sol","Folios","Oficina",card`,
    ],
    ['a formula in the method', { paymentMethod: '-1' }, `2025-03-05,"Papelería Sol","Folios","Oficina",'-1`],
    [
      'a quote in the method',
      { paymentMethod: 'a"b' },
      `2025-03-05,"Papelería Sol","Folios","Oficina","a""b"`,
    ],
  ])('spreadsheet-safe stored text: %s', (_name, change, start) => {
    expect(expenseCsvLine({ ...base, ...change }, suppliers).startsWith(start + ',')).toBe(true);
  });

  it('writes a restored record that lacks every field', () => {
    expect(expenseCsvLine({ id: 'x' }, suppliers)).toBe(',"Varios","","",-,Pendiente,0.00,0.00,0.00');
  });
});

describe('expensesCsv', () => {
  it('is the heading and one line per expense, joined by line feeds, without a final line end', () => {
    const text = expensesCsv([base, { ...base, concept: 'Tinta', paid: false }], suppliers);
    expect(text).toBe(
      'Fecha,Proveedor,Concepto,Categoría,Método,Estado,Base,IVA,Total\n' +
        '2025-03-05,"Papelería Sol","Folios","Oficina",card,Pagado,100.00,21.00,121.00\n' +
        '2025-03-05,"Papelería Sol","Tinta","Oficina",card,Pendiente,100.00,21.00,121.00',
    );
    expect(text).not.toMatch(/\r|\n$|^\ufeff/);
  });

  it('is the heading alone without expenses', () => {
    expect(expensesCsv([], suppliers)).toBe(CSV_HEADER);
  });

  it('names the file after the day', () => {
    expect(expensesCsvFileName('2025-03-05')).toBe('gastos_export_2025-03-05.csv');
  });
});
