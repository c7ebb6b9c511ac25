// The interface's picture of all backed-up data as one object, and the
// restore of such an object into the tables. Both work on a small store
// (strict reads, whole-record writes, deletes, notifications), so records keep
// their own createdAt and updatedAt: nothing here goes through the data
// services that would stamp them.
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

/** What the snapshot and the restore need from the data layer. */
export interface BackupStore {
  /** Every record of the table; rejects when the read fails (never answers an empty list for a failure). */
  readAll(table: BackupTable): Promise<BackupRecord[]>;
  /** Stores the record whole under its `id` and notifies the table. */
  put(table: BackupTable, record: BackupRecord & { id: string }): Promise<unknown>;
  /** Removes the record and notifies the table. */
  delete(table: BackupTable, id: string): Promise<unknown>;
  notifyTables(tables: readonly string[]): void;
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

async function clearTables(store: BackupStore): Promise<void> {
  // Every table is read before the first delete: a table that cannot be read
  // stops the restore while everything is still in place.
  const stored = await Promise.all(BACKUP_TABLES.map(({ table }) => store.readAll(table)));
  for (let i = 0; i < BACKUP_TABLES.length; i++) {
    const table = BACKUP_TABLES[i].table;
    for (const record of stored[i]) {
      // The settings table holds only the record "default", which a new
      // database stores empty, without an id of its own.
      const key = recordKey(record) ?? (table === 'settings' ? SETTINGS_ID : undefined);
      if (key !== undefined) await store.delete(table, key);
    }
  }
}

/**
 * Writes the data into the tables, in BACKUP_TABLES order. Replace mode
 * (clearExisting) empties the 15 tables first; merge mode replaces records with
 * the same id and keeps the rest. Stops at the first failure and passes it on.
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
  const counts = clearExisting ? created : updated;

  if (clearExisting) await clearTables(store);

  const settings = settingsRecordOf(listOf(data, 'settings'));
  if (settings) {
    await store.put('settings', { ...settings, id: SETTINGS_ID });
    counts.settings = 1;
  }

  for (const { table, key } of BACKUP_TABLES) {
    if (key === 'settings') continue;
    const list = listOf(data, key);
    if (list.length === 0) continue;
    for (const record of list) {
      await store.put(table, { ...record, id: recordKey(record) ?? newId() });
    }
    counts[key] = list.length;
  }

  store.notifyTables(BACKUP_TABLES.map(({ table }) => table));
  return { created, updated };
}
