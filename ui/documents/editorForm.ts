// The editor's form document: set-up of a new one, line edits that keep the
// totals current, and the copies that duplicate and store it.
import { newId } from '../data/uuid';
import { in30DaysUtc, todayUtc } from './dates';
import { toNumber } from './money';
import { roundedTotals } from './totals';
import { DRAFT_NUMBER, type Document, type DocumentKind, type DocumentLine } from './types';

/** A visual template as far as the editor reads it. */
export interface EditorTemplate {
  id: string;
  name?: string;
  type?: string;
  isDefault?: boolean;
  defaultVat?: unknown;
  defaultNotes?: string;
  tags?: string[];
}

/** Start values for a new document handed over by the opener. */
export interface InitialData {
  lines?: DocumentLine[];
  contactId?: string;
  defaultTemplateId?: string;
  notes?: string;
}

export interface EditorItem {
  id: string;
  name?: string;
  description?: string;
  price?: unknown;
  vatPct?: unknown;
  unit?: string;
}

export function isDraftNumber(number: unknown): boolean {
  return number === undefined || number === null || number === '' || number === DRAFT_NUMBER;
}

export function defaultTemplate(templates: readonly EditorTemplate[]): EditorTemplate | undefined {
  return templates.find((t) => t.isDefault === true);
}

/** The template the editor shows: the document's, else the default, else the first. */
export function currentTemplate(
  templates: readonly EditorTemplate[],
  templateId: string | undefined,
): EditorTemplate | undefined {
  return templates.find((t) => t.id === templateId) ?? defaultTemplate(templates) ?? templates[0];
}

/** The form's four totals follow its lines. */
export function withLines(doc: Document, lines: DocumentLine[]): Document {
  return { ...doc, lines, ...roundedTotals(lines) };
}

const TOTAL_FIELDS = ['baseTotal', 'vatTotal', 'retentionTotal', 'grandTotal'] as const;

/** A stored amount as the list and the dashboard read it: a number, anything else 0. */
function storedAmount(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/**
 * Whether the document's totals are those of its lines whatever it stored: a
 * draft with lines, whose lines are what it will be issued and printed with.
 * An issued document keeps the totals it was issued with (the list, the
 * dashboard and the payments go by them), and one without lines (as an
 * import may bring) has only its stored totals.
 */
export function totalsFollowLines(doc: Pick<Document, 'status' | 'lines'>): boolean {
  return doc.status === 'draft' && Array.isArray(doc.lines) && doc.lines.length > 0;
}

/**
 * A stored document as the form opens it. A draft with lines takes the
 * totals of its lines; any other keeps its stored ones until a line is
 * edited, so an issued or imported document never shows a second total.
 */
export function openedDocument(stored: Document): Document {
  const doc: Document = { ...stored, lines: Array.isArray(stored.lines) ? stored.lines : [] };
  if (totalsFollowLines(doc)) return withLines(doc, doc.lines);
  for (const field of TOTAL_FIELDS) doc[field] = storedAmount(stored[field]);
  return doc;
}

function hasTotals(doc: Document): boolean {
  return TOTAL_FIELDS.every((field) => typeof doc[field] === 'number' && Number.isFinite(doc[field]));
}

/** What the form holds before its set-up has run. */
export function blankForm(): Document {
  return {
    id: '',
    number: DRAFT_NUMBER,
    date: todayUtc(),
    status: 'draft',
    lines: [],
    notes: '',
    internalNotes: '',
    baseTotal: 0,
    vatTotal: 0,
    retentionTotal: 0,
    grandTotal: 0,
  };
}

export function newDocument(templates: readonly EditorTemplate[], initialData?: InitialData): Document {
  const fallback = defaultTemplate(templates);
  const doc: Document = {
    id: newId(),
    number: DRAFT_NUMBER,
    date: todayUtc(),
    dueDate: in30DaysUtc(),
    status: 'draft',
    lines: [],
    notes: initialData?.notes ?? fallback?.defaultNotes ?? '',
    internalNotes: '',
    baseTotal: 0,
    vatTotal: 0,
    retentionTotal: 0,
    grandTotal: 0,
  };
  if (initialData?.contactId !== undefined) doc.contactId = initialData.contactId;
  const templateId = initialData?.defaultTemplateId ?? fallback?.id;
  if (templateId !== undefined) doc.templateId = templateId;
  const lines = (initialData?.lines ?? []).map((line) => ({ ...line, id: newId() }));
  return withLines(doc, lines);
}

export type LineField = 'description' | 'quantity' | 'price' | 'discountPct' | 'vatPct';

/**
 * One field of one line takes a new value. A description that names a
 * catalogue item (ignoring letter case) also brings that item's price, VAT and unit.
 */
export function changeLine(
  doc: Document,
  index: number,
  field: LineField,
  value: string | number,
  items: readonly EditorItem[],
): Document {
  const lines = doc.lines.map((line, i) => {
    if (i !== index) return line;
    const next: DocumentLine = { ...line, [field]: value };
    if (field === 'description' && typeof value === 'string') {
      const wanted = value.toLowerCase();
      const item = items.find((it) => typeof it.name === 'string' && it.name.toLowerCase() === wanted);
      if (item) {
        next.price = toNumber(item.price);
        if (item.vatPct !== undefined && item.vatPct !== null) next.vatPct = toNumber(item.vatPct);
        next.unit = item.unit;
      }
    }
    return next;
  });
  return withLines(doc, lines);
}

export function removeLine(doc: Document, index: number): Document {
  return withLines(
    doc,
    doc.lines.filter((_, i) => i !== index),
  );
}

export function appendLine(doc: Document, line: DocumentLine): Document {
  return withLines(doc, [...doc.lines, line]);
}

/**
 * The record as it goes to the store: an emptied number field is stored as 0,
 * never as NaN. A draft with lines stores the totals of its lines (so does an
 * issue, which stores the draft it issues); any other form keeps its totals
 * (they follow the lines once these are edited), and only one without them
 * takes the totals of its lines.
 */
export function storable(doc: Document): Document {
  const lines = doc.lines.map((line) => ({
    ...line,
    quantity: toNumber(line.quantity),
    price: toNumber(line.price),
    discountPct: toNumber(line.discountPct),
    vatPct: toNumber(line.vatPct),
  }));
  return hasTotals(doc) && !totalsFollowLines(doc)
    ? { ...doc, lines }
    : { ...doc, lines, ...roundedTotals(lines) };
}

/** A new draft made from the form; invoices leave their source quote and payments behind. */
export function duplicateOf(doc: Document, kind: DocumentKind, now: number): Document {
  const copy: Document = {
    ...doc,
    id: newId(),
    number: DRAFT_NUMBER,
    status: 'draft',
    date: todayUtc(),
    createdAt: now,
    updatedAt: now,
  };
  if (kind === 'invoice') {
    delete copy.quoteId;
    delete copy.paidAmount;
    delete copy.paidDate;
  }
  return copy;
}
