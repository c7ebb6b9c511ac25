// GrandTotal's JSON export turned into this system's records: contacts,
// catalogue items, invoices and quotes, shaped as the pages read them.
import { ownValue, type BackupData, type BackupRecord } from './backupData';
import { parseDate, todayUtc } from './csvValues';
import type { GrandTotalParse } from './grandTotalArchive';
import { newId } from '../data/uuid';

type Source = Record<string, unknown>;

/** Present and not empty: an empty text, 0, false and an empty list all pass to the next name. */
function isFilled(value: unknown): boolean {
  if (value === undefined || value === null || value === '' || value === 0 || value === false) return false;
  return !(Array.isArray(value) && value.length === 0);
}

/** The first of the named own values that is filled. */
export function pick(source: Source, ...names: string[]): unknown {
  for (const name of names) {
    const value = ownValue(source, name);
    if (isFilled(value)) return value;
  }
  return undefined;
}

function text(value: unknown): string {
  if (typeof value === 'string') return value;
  return typeof value === 'number' || typeof value === 'boolean' ? String(value) : '';
}

/** A decimal number read from the start of the value ("12,50" is 12); anything unreadable is 0. */
function number(value: unknown, fallback = 0): number {
  if (value === undefined) return fallback;
  const n = typeof value === 'number' ? value : parseFloat(text(value));
  return Number.isFinite(n) ? n : 0;
}

/** The record's own id as text (GrandTotal ids are often numbers), else a new UUID. */
function idOf(source: Source): string {
  const id = text(pick(source, 'id'));
  return id !== '' ? id : newId();
}

function plainElements(list: unknown): Source[] {
  if (!Array.isArray(list)) return [];
  return list.filter((e): e is Source => e !== null && typeof e === 'object' && !Array.isArray(e));
}

export function mapGrandTotalStatus(status: unknown, kind: 'invoice' | 'quote'): string {
  const s = text(status).toLowerCase();
  const has = (...parts: string[]) => parts.some((part) => s.includes(part));
  if (kind === 'invoice') {
    if (has('paid', 'pagad')) return 'paid';
    if (has('draft', 'borr')) return 'draft';
    // This system's name for a cancelled invoice.
    if (has('cancel')) return 'void';
    return 'sent';
  }
  if (has('accept')) return 'accepted';
  if (has('reject', 'rechaz')) return 'rejected';
  if (has('draft', 'borr')) return 'draft';
  return 'sent';
}

export function mapGrandTotalLines(list: unknown): BackupRecord[] {
  if (!Array.isArray(list)) return [];
  return plainElements(list).map((line) => ({
    id: idOf(line),
    description: text(pick(line, 'description', 'name')) || 'Item',
    quantity: number(pick(line, 'quantity', 'qty'), 1),
    price: number(pick(line, 'unitPrice', 'rate', 'price')),
    vatPct: number(pick(line, 'taxRate', 'tax')),
    discountPct: 0,
    retentionPct: 0,
  }));
}

export function findContactIdByName(contacts: BackupRecord[], name: string): string {
  if (!name) return '';
  const wanted = name.toLowerCase();
  const found = contacts.find((c) => typeof c.name === 'string' && c.name.toLowerCase() === wanted);
  return found ? String(found.id) : '';
}

function convertContact(source: Source): BackupRecord {
  const field = (name: string) => text(pick(source, name));
  return {
    id: idOf(source),
    type: 'client',
    name: text(pick(source, 'name', 'company')) || 'Sin Nombre',
    nif: text(pick(source, 'taxId', 'vat')),
    email: field('email'),
    phone: field('phone'),
    address: field('address'),
    city: field('city'),
    zip: field('zip'),
    province: '',
    country: field('country'),
    notes: field('notes'),
  };
}

function convertItem(source: Source): BackupRecord {
  return {
    id: idOf(source),
    name: text(pick(source, 'name', 'title')) || 'Sin Título',
    description: text(pick(source, 'description')),
    price: number(pick(source, 'price', 'rate', 'unitPrice')),
    vatPct: number(pick(source, 'tax', 'taxRate')),
    sku: text(pick(source, 'sku')),
    unit: 'unidad',
    active: true,
  };
}

function convertDocument(source: Source, kind: 'invoice' | 'quote', contacts: BackupRecord[]): BackupRecord {
  const clientName = text(pick(source, 'clientName'));
  const due = kind === 'invoice' ? pick(source, 'dueDate', 'due') : pick(source, 'expiryDate', 'validUntil');
  const document: BackupRecord = {
    id: idOf(source),
    number: text(pick(source, 'number', 'ref')) || 'Unknown',
    date: parseDate(pick(source, 'date')) ?? todayUtc(),
    dueDate: parseDate(due) ?? '',
    status: mapGrandTotalStatus(pick(source, 'status'), kind),
    contactId: text(pick(source, 'clientId')) || findContactIdByName(contacts, clientName),
    lines: mapGrandTotalLines(pick(source, 'items', 'lines')),
    notes: text(pick(source, 'notes')),
    internalNotes: '',
    baseTotal: number(pick(source, 'subtotal')),
    vatTotal: number(pick(source, 'taxTotal')),
    retentionTotal: 0,
    grandTotal: number(pick(source, 'total')),
  };
  // A paid invoice counts as paid in full, as when it is marked paid by hand.
  if (kind === 'invoice') document.paidAmount = document.status === 'paid' ? document.grandTotal : 0;
  return document;
}

/** A version-2 BackupData whose contacts, items, invoices and quotes come from the export. */
export function convertGrandTotalData(parse: GrandTotalParse): BackupData {
  const data: BackupData = { version: 2, timestamp: Date.now() };
  for (const key of [
    'settings',
    'contacts',
    'items',
    'invoices',
    'quotes',
    'expenses',
    'payments',
    'templates',
    'inboxThreads',
    'inboxMessages',
    'inboxTemplates',
    'emailTemplates',
  ] as const) {
    data[key] = [];
  }
  const json = parse.jsonData;
  if (parse.format !== 'json' || !json) return data;
  const contacts = plainElements(pick(json, 'clients', 'customers', 'contacts')).map(convertContact);
  data.contacts = contacts;
  data.items = plainElements(pick(json, 'items', 'products', 'services')).map(convertItem);
  data.invoices = plainElements(pick(json, 'invoices', 'bills')).map((s) =>
    convertDocument(s, 'invoice', contacts),
  );
  data.quotes = plainElements(pick(json, 'quotes', 'estimates')).map((s) =>
    convertDocument(s, 'quote', contacts),
  );
  return data;
}
