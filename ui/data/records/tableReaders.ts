// One reader per stored table: the members its screens read, each read as
// its record shape states (members.ts). The data services read every record
// through its table's reader before a screen sees it; the backup, the
// restore and the import's undo read the tables as stored.
import type { RecordColumns } from '../types';
import { CONTACT_FIELDS } from './contact';
import { SETTINGS_FORM_KEYS } from './settings';
import type { ServedTable } from './tableRecords';
import {
  amount,
  flag,
  isObject,
  listOf,
  object,
  readMembers,
  recordOf,
  stamp,
  text,
  time,
  truth,
  type Members,
} from './members';

const stamps: Members = { createdAt: stamp, updatedAt: stamp };

const textMembers = (...names: string[]): Members => Object.fromEntries(names.map((name) => [name, text]));

const documentLine = recordOf({
  ...textMembers('id', 'description', 'unit'),
  quantity: amount,
  price: amount,
  vatPct: amount,
  discountPct: amount,
  retentionPct: amount,
});

const lines = listOf(documentLine);

const documents: Members = {
  ...textMembers(
    'number',
    'date',
    'dueDate',
    'status',
    'contactId',
    'contactName',
    'templateId',
    'notes',
    'internalNotes',
    'paidDate',
    'quoteId',
  ),
  baseTotal: amount,
  vatTotal: amount,
  retentionTotal: amount,
  grandTotal: amount,
  paidAmount: amount,
  lines,
  ...stamps,
};

const recurringModels: Members = {
  ...textMembers('name', 'frequency', 'contactId', 'defaultTemplateId', 'notes'),
  nextRun: stamp,
  lastRun: stamp,
  active: truth,
  lines,
  ...stamps,
};

const emailBlock = recordOf({
  ...textMembers('id', 'type', 'content', 'href'),
  styles: recordOf({
    ...textMembers('align', 'color', 'background'),
    fontSize: amount,
    bold: flag,
    paddingY: amount,
    paddingX: amount,
  }),
});

/** Every served table's reader: the same tables as the record shapes' map. */
export const TABLE_READERS: Readonly<Record<ServedTable, Members>> = {
  settings: {
    ...textMembers('logoBase64', 'logo', 'fiscalName', 'currency'),
    ...textMembers(...Object.values(SETTINGS_FORM_KEYS).flat()),
    applyRetentionByDefault: truth,
    // Settings hold what was typed, as text: the readers of each key read it.
    defaultRetention: stamp,
    updatedAt: stamp,
  },
  contacts: {
    ...textMembers('type', ...CONTACT_FIELDS),
    ...stamps,
  },
  items: {
    ...textMembers('name', 'description', 'sku', 'category', 'unit', 'type'),
    price: amount,
    vatPct: amount,
    active: truth,
    ...stamps,
  },
  invoices: documents,
  quotes: documents,
  recurring_invoices: recurringModels,
  recurring_quotes: recurringModels,
  expenses: {
    ...textMembers('date', 'supplierId', 'category', 'concept', 'paymentMethod', 'attachment'),
    amount,
    vatPct: amount,
    vatAmount: amount,
    total: amount,
    paid: truth,
    deductible: truth,
    ...stamps,
  },
  payments: {
    ...textMembers('invoiceId', 'date', 'method', 'reference'),
    amount,
    ...stamps,
  },
  templates: {
    ...textMembers('name', 'type', 'defaultNotes'),
    isDefault: truth,
    defaultVat: amount,
    tags: listOf(text),
    config: object,
    ...stamps,
  },
  communications: {
    ...textMembers('type', 'subject', 'content', 'status', 'contactId'),
    date: stamp,
    updatedAt: stamp,
  },
  inbox_threads: {
    ...textMembers('partyId', 'partyType', 'title'),
    ...stamps,
  },
  inbox_messages: {
    ...textMembers('threadId', 'status'),
    ...stamps,
  },
  email_templates: {
    ...textMembers('name', 'subject', 'bodyHtml', 'bodyText', 'theme', 'whatsappText'),
    blocks: listOf(emailBlock),
    // The template's stamps are the editor's own, never a text.
    createdAt: time,
    updatedAt: time,
  },
  // No screen reads the inbox's own templates.
  inbox_templates: {},
};

const NONE: Members = {};
const membersOf = (table: string): Members =>
  Object.prototype.hasOwnProperty.call(TABLE_READERS, table) ? TABLE_READERS[table as ServedTable] : NONE;

/**
 * A stored record of the table as its screens read it; anything but an
 * object reads null. The id is left as stored: the settings record the host
 * makes for a new database has none of its own.
 */
export function readRecord<T>(table: string, stored: unknown): T | null {
  if (!isObject(stored)) return null;
  return readMembers(stored, membersOf(table)) as T;
}

/** The records of a list answer as their screens read them; entries that are no objects are left out. */
export function readRecords<T>(table: string, list: readonly unknown[]): T[] {
  const members = membersOf(table);
  const read: T[] = [];
  for (const stored of list) {
    if (isObject(stored)) read.push(readMembers(stored, members) as T);
  }
  return read;
}

/**
 * A columns answer with every value read as the member's reader reads it;
 * a value read as absent becomes null, as for a record that lacks the member.
 */
export function readColumns<K extends string>(table: string, columns: RecordColumns<K>): RecordColumns<K> {
  const members = membersOf(table);
  const read = { ...columns };
  for (const name of Object.keys(columns) as K[]) {
    const reader = Object.prototype.hasOwnProperty.call(members, name) ? members[name] : undefined;
    if (!reader) continue;
    const values = columns[name];
    let copy: unknown[] | undefined;
    for (let i = 0; i < values.length; i++) {
      const value = values[i];
      if (value === null) continue;
      const member = reader(value);
      if (member === value) continue;
      copy ??= values.slice();
      copy[i] = member ?? null;
    }
    if (copy) read[name] = copy;
  }
  return read;
}
