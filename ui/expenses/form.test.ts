// @vitest-environment node
import { expenseChanges, expenseFormValues, type ExpenseFormValues } from './form';
import type { StoredExpense } from './types';

const NOW = 1_741_176_000_000;

const values: ExpenseFormValues = {
  date: '2025-03-05',
  supplierId: 's1',
  concept: 'Folios',
  category: 'Oficina',
  paymentMethod: 'card',
  amount: '100',
  vatPct: '21',
  paid: false,
};

describe('expenseFormValues', () => {
  it('opens a new expense dated today at 21 %, paid, by transfer, in General', () => {
    expect(expenseFormValues(null, '2025-03-05')).toEqual({
      date: '2025-03-05',
      supplierId: '',
      concept: '',
      category: 'General',
      paymentMethod: 'transfer',
      amount: '',
      vatPct: '21',
      paid: true,
    });
  });

  it.each<[string, Partial<StoredExpense>, Partial<ExpenseFormValues>]>([
    ['a stored VAT of 0 shows 0', { vatPct: 0, amount: 50 }, { vatPct: '0', amount: '50' }],
    ['the stored base as typed', { amount: 0.1, vatPct: 21 }, { amount: '0.1', vatPct: '21' }],
    ['a restored record without numbers shows 0', {}, { amount: '0', vatPct: '0' }],
    ['no category falls back to General', { category: '' }, { category: 'General' }],
    ['no method falls back to transfer', {}, { paymentMethod: 'transfer' }],
    ['an unpaid expense', { paid: false }, { paid: false }],
    [
      'the stored supplier and date',
      { supplierId: 's9', date: '2024-12-31' },
      { supplierId: 's9', date: '2024-12-31' },
    ],
  ])('editing: %s', (_name, stored, shown) => {
    expect(expenseFormValues({ id: 'x', ...stored }, '2025-03-05')).toMatchObject(shown);
  });
});

describe('expenseChanges', () => {
  it('writes every field, with deductible and the save time', () => {
    expect(expenseChanges(values, {}, NOW)).toEqual({
      date: '2025-03-05',
      supplierId: 's1',
      category: 'Oficina',
      concept: 'Folios',
      paymentMethod: 'card',
      amount: 100,
      vatPct: 21,
      vatAmount: 21,
      total: 121,
      paid: false,
      deductible: true,
      updatedAt: NOW,
    });
  });

  it.each<[string, Partial<ExpenseFormValues>, number, number, number]>([
    ['an empty VAT counts as 21', { amount: '100', vatPct: '' }, 21, 21, 121],
    ['a VAT of 0', { amount: '50', vatPct: '0' }, 0, 0, 50],
    ['a base typed with a comma', { amount: '7,50', vatPct: '10' }, 10, 0.75, 8.25],
  ])('%s', (_name, change, vatPct, vatAmount, total) => {
    const changes = expenseChanges({ ...values, ...change }, {}, NOW);
    expect(changes.vatPct).toBe(vatPct);
    expect(changes.vatAmount).toBeCloseTo(vatAmount, 12);
    expect(changes.total).toBeCloseTo(total, 12);
  });

  it.each<[string, { chosen?: string; stored?: unknown }, string | undefined]>([
    ['a new expense without a file has no receipt', {}, undefined],
    [
      'editing without choosing a file keeps the stored receipt',
      { stored: 'data:image/png;base64,AA' },
      'data:image/png;base64,AA',
    ],
    [
      'a chosen file replaces the stored one',
      { chosen: 'data:application/pdf;base64,JV', stored: 'data:image/png;base64,AA' },
      'data:application/pdf;base64,JV',
    ],
    [
      'a chosen file on a new expense',
      { chosen: 'data:application/pdf;base64,JV' },
      'data:application/pdf;base64,JV',
    ],
  ])('receipt: %s', (_name, receipt, attachment) => {
    const changes = expenseChanges(values, receipt, NOW);
    expect(changes.attachment).toBe(attachment);
    expect('attachment' in changes).toBe(attachment !== undefined);
  });
});
