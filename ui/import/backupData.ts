// The interface's picture of all backed-up data as one object, and the
// restore of such an object into the tables. Both work on a small store
// (strict reads, and batches of whole-record writes and deletes that the host
// applies all at once or not at all), so records keep their own createdAt and
// updatedAt: nothing here goes through the data services that would stamp them.
import type { RecordChange } from '../data/types';
import { recordCopy } from '../data/recordCopy';
import { newId } from '../data/uuid';

export const BACKUP_FORMAT_VERSION = 3;

/** The backed-up tables in the order of clearing and of writing, with their keys in a BackupData. */
export const BACKUP_TABLES = [
  { table: 'settings', key: 'settings' },
  { table: 'contacts', key: 'contacts' },
  { table: 'items', key: 'items' },
  { table: 'invoices', key: 'invoices' },
  { table: 'quotes', key: 'quotes' },
  { table: 'expenses', key: 'expenses' },
  { table: 'payments', key: 'payments' },
  { table: 'templates', key: 'templates' },
  { table: 'recurring_invoices', key: 'recurringInvoices' },
  { table: 'recurring_quotes', key: 'recurringQuotes' },
  { table: 'counters', key: 'counters' },
  { table: 'inbox_threads', key: 'inboxThreads' },
  { table: 'inbox_messages', key: 'inboxMessages' },
  { table: 'inbox_templates', key: 'inboxTemplates' },
  { table: 'email_templates', key: 'emailTemplates' },
] as const;

export type BackupTable = (typeof BACKUP_TABLES)[number]['table'];
export type BackupKey = (typeof BACKUP_TABLES)[number]['key'];

export type BackupRecord = Record<string, unknown>;

const SETTINGS_ID = 'default';

export type BackupData = {
  version: number;
  timestamp: number;
} & Partial<Record<BackupKey, BackupRecord[]>>;

/** Counts per table key; made without a prototype so no key can reach Object.prototype. */
export type TableCounts = Partial<Record<BackupKey, number>>;

export interface RestoreResult {
  created: TableCounts;
  updated: TableCounts;
}

/** The undo held for the books (ui/data/heldUndo.ts). */
export interface UndoStore {
  /** From now on, every backed-up record is kept as it stands before its first change. */
  take(): Promise<void>;
  /** Puts back what was kept, all at once; false when no undo is held. */
  restore(): Promise<boolean>;
  discard(): Promise<void>;
  /** Drops it when no record changed since it was taken; false when it holds changes and stays. */
  discardUnchanged(): Promise<boolean>;
  /** How many records a restore would put back; null when no undo is held. */
  changes(): Promise<number | null>;
}

/** What the snapshot, the restore and the undo need from the data layer. */
export interface BackupStore {
  /** Every record of the table; rejects when the read fails (never answers an empty list for a failure). */
  readAll(table: BackupTable): Promise<BackupRecord[]>;
  /** Applies every change or none, then notifies every table once; rejects with the refusal. */
  apply(changes: readonly RecordChange[]): Promise<unknown>;
  undo: UndoStore;
}

export function emptyCounts(): TableCounts {
  return Object.create(null) as TableCounts;
}

export function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  const proto = Object.getPrototypeOf(value);
  return proto === Object.prototype || proto === null;
}

/** A property of the object itself, never one inherited from its prototype. */
export function ownValue(object: object, key: string): unknown {
  return Object.prototype.hasOwnProperty.call(object, key)
    ? (object as Record<string, unknown>)[key]
    : undefined;
}

/** The key a stored record is deleted and written by: its `id`, else its `key` (counters); numbers become text. */
export function recordKey(record: BackupRecord): string | undefined {
  for (const field of ['id', 'key']) {
    const value = ownValue(record, field);
    if (typeof value === 'string' && value !== '') return value;
    if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  }
  return undefined;
}

/** Reads all 15 tables at once; any failed read fails the whole snapshot. */
export async function createBackupSnapshot(store: BackupStore): Promise<BackupData> {
  const data: BackupData = { version: BACKUP_FORMAT_VERSION, timestamp: Date.now() };
  const lists = await Promise.all(BACKUP_TABLES.map(({ table }) => store.readAll(table)));
  BACKUP_TABLES.forEach(({ key }, i) => {
    data[key] = lists[i];
  });
  return data;
}

/**
 * Checks the whole object before anything is deleted: a plain object whose
 * present table keys each hold a list of plain objects. Answers the reason
 * when it is not, else null.
 */
export function backupDataProblem(data: unknown): string | null {
  if (!isPlainObject(data)) return 'La copia no contiene un objeto de datos.';
  for (const { key } of BACKUP_TABLES) {
    const list = ownValue(data, key);
    if (list === undefined || list === null) continue;
    if (!Array.isArray(list)) return `La lista "${key}" de la copia no es válida.`;
    if (!list.every(isPlainObject)) return `La lista "${key}" de la copia contiene elementos no válidos.`;
  }
  return null;
}

function listOf(data: BackupData, key: BackupKey): BackupRecord[] {
  const list = ownValue(data, key);
  return Array.isArray(list) ? (list as BackupRecord[]) : [];
}

/** The settings record to restore: the one whose id is "default", else the first. */
function settingsRecordOf(list: BackupRecord[]): BackupRecord | undefined {
  return list.find((record) => ownValue(record, 'id') === SETTINGS_ID) ?? list[0];
}

/** The key a stored record is replaced and deleted by; the settings table holds only "default". */
function storedKey(table: BackupTable, record: BackupRecord): string | undefined {
  // A new database stores its settings record empty, without an id of its own.
  return recordKey(record) ?? (table === 'settings' ? SETTINGS_ID : undefined);
}

/** The records of the data as they will be stored, per table in BACKUP_TABLES order: key → JSON text. */
function recordsToWrite(data: BackupData, counts: TableCounts): Map<BackupTable, Map<string, string>> {
  const writes = new Map<BackupTable, Map<string, string>>();
  const settings = settingsRecordOf(listOf(data, 'settings'));
  for (const { table, key } of BACKUP_TABLES) {
    const texts = new Map<string, string>();
    writes.set(table, texts);
    if (key === 'settings') {
      if (!settings) continue;
      texts.set(SETTINGS_ID, JSON.stringify(recordCopy(settings, { id: SETTINGS_ID })));
      counts.settings = 1;
      continue;
    }
    const list = listOf(data, key);
    if (list.length === 0) continue;
    // A later record under the same key replaces an earlier one, as writing them in turn would.
    for (const record of list) {
      const id = recordKey(record) ?? newId();
      texts.set(id, JSON.stringify(recordCopy(record, { id })));
    }
    counts[key] = list.length;
  }
  return writes;
}

/**
 * The changes that leave every table holding exactly the data: stored records
 * the data lacks are deleted, and records are written where the stored one is
 * missing or differs, so a record that is already as the data has it keeps its
 * row (and its place in lists ordered by the time of writing).
 */
function replaceChanges(
  stored: BackupRecord[][],
  writes: Map<BackupTable, Map<string, string>>,
): RecordChange[] {
  const changes: RecordChange[] = [];
  BACKUP_TABLES.forEach(({ table }, i) => {
    const wanted = writes.get(table)!;
    const current = new Map<string, string>();
    for (const record of stored[i]) {
      const key = storedKey(table, record);
      if (key === undefined) continue;
      current.set(key, JSON.stringify(record));
      if (!wanted.has(key)) changes.push({ op: 'delete', table, id: key });
    }
    for (const [id, text] of wanted)
      if (current.get(id) !== text) changes.push({ op: 'put', table, id, text });
  });
  return changes;
}

/**
 * Writes the data into the tables in one batch that the host applies whole or
 * not at all. Replace mode (clearExisting) leaves the 15 tables holding
 * exactly the data; merge mode replaces records with the same id and keeps
 * the rest. A refused record refuses the whole restore, before anything
 * changes, and the refusal is passed on.
 */
export async function restoreBackupData(
  data: BackupData,
  clearExisting: boolean,
  store: BackupStore,
): Promise<RestoreResult> {
  const problem = backupDataProblem(data);
  if (problem) throw new Error(problem);

  const created = emptyCounts();
  const updated = emptyCounts();
  const writes = recordsToWrite(data, clearExisting ? created : updated);

  let changes: RecordChange[];
  if (clearExisting) {
    // Every table is read first: one that cannot be read stops the restore with everything in place.
    const stored = await Promise.all(BACKUP_TABLES.map(({ table }) => store.readAll(table)));
    changes = replaceChanges(stored, writes);
  } else {
    changes = [];
    for (const [table, texts] of writes)
      for (const [id, text] of texts) changes.push({ op: 'put', table, id, text });
  }
  await store.apply(changes);
  return { created, updated };
}
