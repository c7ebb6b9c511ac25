import {
  buildPlaceholderContext,
  fillPlaceholders,
  getByPath,
  type PlaceholderContext,
} from './placeholders';
import { client, company, invoice } from './testing/fixtures';

const context: PlaceholderContext = buildPlaceholderContext(
  invoice({ paidAmount: 0, status: 'sent', meta: { nested: { deep: 'hondo' } } }),
  { ...client, email: 'a$&b@demo.example', zip: '$1' },
  company({ website: 'taller.example' }),
);

describe('fillPlaceholders', () => {
  it.each([
    ['a path with spaces inside the braces', 'Hola {{ client.name }}', 'Hola Empresa Demo S.L.'],
    ['the display date', 'Fecha {{doc.date}}', 'Fecha 5/3/2025'],
    ['the total in the money format', '{{doc.total}}', '919,36\u00a0€'],
    ['a stored number in its shortest form', '{{doc.grandTotal}}', '919.36'],
    ['zero as a value', '{{doc.paidAmount}}', '0'],
    ['several placeholders left to right', '{{doc.number}} / {{doc.status}}', 'F2025-007 / sent'],
    ['a nested record field', '{{doc.meta.nested.deep}}', 'hondo'],
    ['company fields', '{{company.website}} {{company.companyName}}', 'taller.example Taller Ostrel'],
    ['"$&" in a value, written as is', '<{{client.email}}>', '<a$&b@demo.example>'],
    ['"$1" in a value, written as is', '{{client.zip}}', '$1'],
    ['an unknown path', 'x {{doc.nothing}} y', 'x {{doc.nothing}} y'],
    ['an unknown root', '{{nobody.name}}', '{{nobody.name}}'],
    ['the settings key "name" that does not exist', '{{company.name}}', '{{company.name}}'],
    [
      'an inherited property',
      '{{doc.constructor}} {{client.toString}}',
      '{{doc.constructor}} {{client.toString}}',
    ],
    ['__proto__', '{{doc.__proto__}}', '{{doc.__proto__}}'],
    ['a record value', '{{doc.meta}}', '{{doc.meta}}'],
    ['a list value', '{{doc.lines}}', '{{doc.lines}}'],
    ['a path below a text', '{{client.nif.length}}', '{{client.nif.length}}'],
    ['empty braces', 'a {{}} b', 'a {{}} b'],
    ['braces with only spaces', '{{  }}', '{{  }}'],
    ['an unclosed placeholder', '{{doc.number', '{{doc.number'],
  ])('%s', (_name, text, expected) => {
    expect(fillPlaceholders(text, context)).toBe(expected);
  });

  it('fills one pass only', () => {
    const ctx = buildPlaceholderContext(invoice({ notes: '{{doc.number}}' }), {}, {});
    expect(fillPlaceholders('{{doc.notes}}', ctx)).toBe('{{doc.number}}');
  });

  it.each([undefined, null, ''])('gives the empty text for %s', (text) => {
    expect(fillPlaceholders(text, context)).toBe('');
  });

  it('writes truth values as true and false', () => {
    const ctx = buildPlaceholderContext(invoice({ locked: true, paid: false }), {}, {});
    expect(fillPlaceholders('{{doc.locked}}/{{doc.paid}}', ctx)).toBe('true/false');
  });
});

describe('getByPath', () => {
  it.each([
    ['a missing value before a segment', { a: undefined }, 'a.b', undefined],
    ['zero before a segment', { a: 0 }, 'a.b', undefined],
    ['false before a segment', { a: false }, 'a.b', undefined],
    ['the empty text before a segment', { a: '' }, 'a.b', undefined],
    ['zero as the last value', { a: { b: 0 } }, 'a.b', 0],
    ['false as the last value', { a: { b: false } }, 'a.b', false],
  ])('%s', (_name, ctx, path, expected) => {
    expect(getByPath(path, ctx)).toBe(expected);
  });
});

describe('buildPlaceholderContext', () => {
  it('gives a document without due date the empty due date', () => {
    const ctx = buildPlaceholderContext(invoice({ dueDate: undefined }), null, null);
    expect(fillPlaceholders('[{{doc.dueDate}}]', ctx)).toBe('[]');
  });

  it('formats a zero total like any other (the preview and the PDF agree)', () => {
    const ctx = buildPlaceholderContext(invoice({ grandTotal: 0 }), null, null);
    expect(fillPlaceholders('{{doc.total}}', ctx)).toBe('0,00\u00a0€');
  });

  it('uses the settings currency for the total', () => {
    const ctx = buildPlaceholderContext(invoice(), null, { currency: 'USD' });
    expect(fillPlaceholders('{{doc.total}}', ctx)).toBe('919,36\u00a0US$');
  });

  it('does not change the document it was given', () => {
    const doc = invoice();
    buildPlaceholderContext(doc, null, null);
    expect(doc.date).toBe('2025-03-05');
  });
});
