import { convertedInvoice, preselectedTemplate, templateChoiceLabel } from './conversion';
import { todayUtc } from '../dates';
import type { Document } from '../types';

describe('preselectedTemplate', () => {
  it.each([
    ['the default one', [{ id: 'a' }, { id: 'b', isDefault: true }], 'b'],
    ['the first one without a default', [{ id: 'a' }, { id: 'b', isDefault: false }], 'a'],
    ['none without templates', [], ''],
  ])('takes %s', (_case, templates, expected) => {
    expect(preselectedTemplate(templates)).toBe(expected);
  });
});

describe('templateChoiceLabel', () => {
  it.each([
    [{ id: 'a', name: 'Clásica', isDefault: true }, 'Clásica (Por defecto)'],
    [{ id: 'b', name: 'Moderna' }, 'Moderna '],
  ])('names %o as %j', (template, label) => {
    expect(templateChoiceLabel(template)).toBe(label);
  });
});

describe('convertedInvoice', () => {
  const quote: Document = {
    id: 'q-1',
    number: 'P2026-003',
    date: '2026-01-02',
    dueDate: '2026-02-01',
    status: 'accepted',
    contactId: 'c-1',
    templateId: 'quote-template',
    lines: [
      {
        id: 'l-1',
        description: 'Reforma',
        quantity: 1,
        price: 1000,
        vatPct: 21,
        discountPct: 0,
        retentionPct: 0,
      },
    ],
    notes: 'Gracias',
    internalNotes: 'Llamar antes',
    baseTotal: 1000,
    vatTotal: 210,
    retentionTotal: 0,
    grandTotal: 1210,
    createdAt: 1,
    updatedAt: 2,
  };

  it('is a new draft of today that copies the quote and points back to it', () => {
    const invoice = convertedInvoice(quote, 'invoice-template', 50);
    expect(invoice.id).not.toBe(quote.id);
    expect(invoice).toStrictEqual({
      ...quote,
      id: invoice.id,
      number: '(Borrador)',
      templateId: 'invoice-template',
      date: todayUtc(),
      status: 'draft',
      quoteId: 'q-1',
      createdAt: 50,
      updatedAt: 50,
    });
  });
});
