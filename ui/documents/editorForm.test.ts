process.env.TZ = 'Pacific/Kiritimati'; // UTC+14: the local date is a day ahead of the UTC date

import {
  changeLine,
  currentTemplate,
  duplicateOf,
  newDocument,
  openedDocument,
  storable,
} from './editorForm';
import type { Document, DocumentLine } from './types';

const line = (over: Partial<DocumentLine> = {}): DocumentLine => ({
  id: 'l1',
  description: '',
  quantity: 1,
  price: 0,
  discountPct: 0,
  vatPct: 21,
  retentionPct: 0,
  ...over,
});

const templates = [
  { id: 't1', name: 'Sencilla', isDefault: false, defaultNotes: 'Notas 1' },
  { id: 't2', name: 'Corporativa', isDefault: true, defaultNotes: 'Pago a 30 días' },
];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2026-03-05T12:00:00Z')); // 6 March, 02:00 local
});
afterEach(() => vi.useRealTimers());

describe('newDocument', () => {
  it('opens a draft dated today (UTC) and due 30 days later, from the default template', () => {
    const doc = newDocument(templates);
    expect(doc).toMatchObject({
      number: '(Borrador)',
      date: '2026-03-05',
      dueDate: '2026-04-04',
      status: 'draft',
      templateId: 't2',
      notes: 'Pago a 30 días',
      internalNotes: '',
      lines: [],
      grandTotal: 0,
    });
    expect(doc.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(doc).not.toHaveProperty('contactId');
  });

  it.each([
    ['no default template', templates.map((t) => ({ ...t, isDefault: false })), undefined, ''],
    ['no template at all', [], undefined, ''],
  ])('%s: no templateId and empty notes', (_n, list, templateId, notes) => {
    const doc = newDocument(list);
    expect(doc.templateId).toBe(templateId);
    expect(doc).not.toHaveProperty('templateId');
    expect(doc.notes).toBe(notes);
  });

  it('takes the start values, with fresh line ids and totals', () => {
    const doc = newDocument(templates, {
      contactId: 'c1',
      defaultTemplateId: 't1',
      notes: 'Mis notas',
      lines: [line({ quantity: 2, price: 50 })],
    });
    expect(doc).toMatchObject({ contactId: 'c1', templateId: 't1', notes: 'Mis notas', grandTotal: 121 });
    expect(doc.lines[0].id).not.toBe('l1');
  });
});

describe('currentTemplate', () => {
  it.each([
    ['t1', 't1'],
    ['gone', 't2'],
    [undefined, 't2'],
  ])('templateId %s shows %s', (id, shown) => {
    expect(currentTemplate(templates, id)?.id).toBe(shown);
  });
  it('falls back to the first when none is default', () => {
    expect(currentTemplate([{ id: 'a' }, { id: 'b' }], undefined)?.id).toBe('a');
  });
});

describe('changeLine', () => {
  const items = [
    { id: 'i1', name: 'Hora de Consultoría', price: 60, vatPct: 0, unit: 'h' },
    { id: 'i2', name: 'hora de consultoría', price: 99, vatPct: 10, unit: 'x' },
  ];
  const doc = { lines: [line()] } as unknown as Document;

  it("a description naming an item in another case takes the first item's price, VAT and unit", () => {
    const next = changeLine(doc, 0, 'description', 'HORA DE CONSULTORÍA', items);
    expect(next.lines[0]).toMatchObject({
      description: 'HORA DE CONSULTORÍA',
      price: 60,
      vatPct: 0,
      unit: 'h',
    });
    expect(next.grandTotal).toBe(60);
  });

  it('other descriptions change only the text', () => {
    const next = changeLine(doc, 0, 'description', 'Otra cosa', items);
    expect(next.lines[0]).toEqual(line({ description: 'Otra cosa' }));
  });

  it('keeps the totals current, an emptied field counting as 0', () => {
    let next = changeLine(doc, 0, 'price', 100, items);
    expect(next).toMatchObject({ baseTotal: 100, vatTotal: 21, grandTotal: 121 });
    next = changeLine(next, 0, 'quantity', Number.NaN, items);
    expect(next).toMatchObject({ baseTotal: 0, vatTotal: 0, grandTotal: 0 });
  });
});

describe('openedDocument', () => {
  const stored = (over: Partial<Document>) =>
    ({ id: 'd1', number: 'F2026-001', status: 'sent', lines: [], ...over }) as Document;
  const lines121 = [line({ price: 100 })];

  it.each([
    [
      'totals without lines (as an import gives)',
      stored({ grandTotal: 121, baseTotal: 100, vatTotal: 21 }),
      121,
    ],
    ['lines of 121 stored as 100', stored({ lines: lines121, grandTotal: 100, baseTotal: 100 }), 100],
    ['a total that is no number', stored({ lines: lines121, grandTotal: '121' as unknown as number }), 0],
    ['no lines member', { ...stored({ grandTotal: 50 }), lines: undefined } as unknown as Document, 50],
  ])('%s: the form keeps its stored total', (_case, doc, total) => {
    const form = openedDocument(doc);
    expect(form.grandTotal).toBe(total);
    expect(Array.isArray(form.lines)).toBe(true);
    // It is also what a save stores, until a line is edited.
    expect(storable(form).grandTotal).toBe(total);
  });

  // Stored 0 against lines of 2 × 50 at 21 % with 15 % retention and 1 × 10 at 10 % less 50 %.
  const disagreeing = [
    line({ id: 'a', quantity: 2, price: 50, vatPct: 21, retentionPct: 15 }),
    line({ id: 'b', quantity: 1, price: 10, vatPct: 10, discountPct: 50 }),
  ];
  const zero = { baseTotal: 0, vatTotal: 0, retentionTotal: 0, grandTotal: 0 };
  const ofLines = { baseTotal: 105, vatTotal: 21.5, retentionTotal: 15, grandTotal: 111.5 };

  it.each([
    [
      'a draft with lines takes its lines’ totals',
      { status: 'draft', number: '(Borrador)' },
      disagreeing,
      ofLines,
    ],
    ['so does a draft put back from issued', { status: 'draft', number: 'F2026-001' }, disagreeing, ofLines],
    ['an issued document keeps its stored ones', { status: 'sent' }, disagreeing, zero],
    ['a void one too', { status: 'void' }, disagreeing, zero],
    [
      'a draft without lines too',
      { status: 'draft', number: '(Borrador)', grandTotal: 7 },
      [],
      { ...zero, grandTotal: 7 },
    ],
  ] as const)('%s, on opening and on save', (_case, over, lines, totals) => {
    const form = openedDocument(stored({ ...zero, ...over, lines: [...lines] } as Partial<Document>));
    expect(form).toMatchObject(totals);
    expect(storable(form)).toMatchObject(totals);
  });

  it('a draft stores its lines’ totals even when the form was given others', () => {
    const form = { ...stored({ status: 'draft', lines: disagreeing }), ...zero } as Document;
    expect(storable(form)).toMatchObject(ofLines);
    expect(storable({ ...form, status: 'paid' })).toMatchObject(zero);
  });

  it('follows the lines once one is edited', () => {
    const form = openedDocument(stored({ lines: lines121, grandTotal: 100, baseTotal: 100 }));
    const edited = changeLine(form, 0, 'quantity', 1, []);
    expect(edited).toMatchObject({ baseTotal: 100, vatTotal: 21, grandTotal: 121 });
    expect(storable(edited).grandTotal).toBe(121);
  });
});

describe('storable', () => {
  it('stores emptied number fields as 0', () => {
    const doc = {
      lines: [line({ quantity: Number.NaN, price: Number.NaN, vatPct: Number.NaN })],
    } as unknown as Document;
    const stored = storable(doc);
    expect(stored.lines[0]).toMatchObject({ quantity: 0, price: 0, vatPct: 0 });
    expect(JSON.parse(JSON.stringify(stored))).toMatchObject({ baseTotal: 0, grandTotal: 0 });
  });
});

describe('duplicateOf', () => {
  const issued = {
    id: 'd1',
    number: 'F2026-004',
    status: 'paid',
    date: '2026-01-10',
    dueDate: '2026-02-09',
    contactId: 'c1',
    templateId: 't1',
    lines: [line({ price: 10 })],
    notes: 'n',
    internalNotes: 'i',
    baseTotal: 10,
    vatTotal: 2.1,
    retentionTotal: 0,
    grandTotal: 12.1,
    paidAmount: 12.1,
    paidDate: '2026-01-20',
    quoteId: 'q1',
    createdAt: 1,
    updatedAt: 2,
  } as Document;

  it('an invoice copy is a fresh draft without source quote or payments', () => {
    const copy = duplicateOf(issued, 'invoice', 1234);
    expect(copy).toEqual({
      ...issued,
      id: expect.not.stringMatching(/^d1$/),
      number: '(Borrador)',
      status: 'draft',
      date: '2026-03-05',
      createdAt: 1234,
      updatedAt: 1234,
      quoteId: undefined,
      paidAmount: undefined,
      paidDate: undefined,
    });
    expect(copy).not.toHaveProperty('quoteId');
    expect(copy.lines).toEqual(issued.lines);
  });

  it('a quote copy keeps the other fields', () => {
    expect(duplicateOf(issued, 'quote', 1234)).toMatchObject({ paidAmount: 12.1, quoteId: 'q1' });
  });
});
