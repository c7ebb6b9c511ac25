// An in-memory BackupStore for unit tests: tables as ordered maps, a log of
// every call, and failures on demand (a table whose reads fail, a write that
// fails after a number of successful ones).
import type { BackupRecord, BackupStore, BackupTable } from '../backupData';

export interface MemoryStore extends BackupStore {
  tables: Map<string, Map<string, BackupRecord>>;
  /** Every call in order: "read contacts", "put contacts 1", "delete items x", "notify 15". */
  log: string[];
  /** Tables whose reads reject. */
  failingReads: Set<string>;
  /** The number of further puts that succeed before every put rejects; Infinity for none. */
  putsBeforeFailure: number;
  /** The records of a table in stored order. */
  list(table: string): BackupRecord[];
  seed(table: string, records: BackupRecord[]): void;
}

export function memoryStore(): MemoryStore {
  const tables = new Map<string, Map<string, BackupRecord>>();
  const tableOf = (name: string) => {
    let t = tables.get(name);
    if (!t) tables.set(name, (t = new Map()));
    return t;
  };
  const store: MemoryStore = {
    tables,
    log: [],
    failingReads: new Set(),
    putsBeforeFailure: Infinity,
    list: (table) => [...tableOf(table).values()].map((r) => structuredClone(r)),
    seed(table, records) {
      for (const r of records) tableOf(table).set(String(r.id ?? r.key), structuredClone(r));
    },
    async readAll(table: BackupTable) {
      store.log.push(`read ${table}`);
      if (store.failingReads.has(table)) throw 'database is locked';
      return store.list(table);
    },
    async put(table, record) {
      if (store.putsBeforeFailure <= 0) throw new Error('disk I/O error');
      store.putsBeforeFailure--;
      store.log.push(`put ${table} ${record.id}`);
      tableOf(table).set(record.id, structuredClone(record));
      return record.id;
    },
    async delete(table, id) {
      store.log.push(`delete ${table} ${id}`);
      tableOf(table).delete(id);
    },
    notifyTables(names) {
      store.log.push(`notify ${names.length}`);
    },
  };
  return store;
}
