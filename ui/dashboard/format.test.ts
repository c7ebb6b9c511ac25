// @vitest-environment node
import { axisLabel, invoiceTitle, overdueClientName } from './format';

describe('axisLabel', () => {
  it.each([
    [0, '0'],
    [500, '500'],
    [999, '999'],
    [1000, '1k'],
    [1500, '2k'],
    [12345, '12k'],
  ])('%s is labelled %s', (value, label) => {
    expect(axisLabel(value)).toBe(label);
  });
});

describe('invoiceTitle', () => {
  it.each([
    [{ id: '0123456789abcdef', number: 'F2025-001' }, 'F2025-001'],
    [{ id: '0123456789abcdef', number: '(Borrador)' }, '(Borrador)'],
    [{ id: '0123456789abcdef', number: '' }, '01234567'],
    [{ id: '0123456789abcdef' }, '01234567'],
  ])('%j is titled %s', (invoice, title) => {
    expect(invoiceTitle(invoice)).toBe(title);
  });
});

describe('overdueClientName', () => {
  const names = new Map([['c1', 'Talleres Nervión SL']]);
  it.each<[string, { contactName?: string; contactId?: string }, string]>([
    ['the name the invoice carries', { contactName: 'Ana Pérez', contactId: 'c1' }, 'Ana Pérez'],
    ['the name of its client', { contactId: 'c1' }, 'Talleres Nervión SL'],
    ['a client no longer stored', { contactId: 'gone' }, '—'],
    ['no client', { contactId: '' }, '—'],
    ['nothing at all', {}, '—'],
  ])('%s', (_name, invoice, shown) => {
    expect(overdueClientName(invoice, names)).toBe(shown);
  });
});
