// An in-memory BackupStore for unit tests: tables as ordered maps, a log of
// every call, and failures on demand (a table whose reads fail, batches that
// are refused). A batch is applied whole or not at all, as the host does;
// the undo is a copy of every table, put back whole.
import type { RecordChange } from '../../data/types';
import type { BackupRecord, BackupStore, BackupTable } from '../backupData';

export interface MemoryStore extends BackupStore {
  tables: Map<string, Map<string, BackupRecord>>;
  /** Every call in order: "read contacts", then per applied batch "put contacts 1", "delete items x", "notify". */
  log: string[];
  /** Tables whose reads reject. */
  failingReads: Set<string>;
  /** The number of further batches refused (changing nothing) with "disk I/O error". */
  refusedBatches: number;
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
  let held: Map<string, Map<string, BackupRecord>> | null = null;
  const copyOf = (from: Map<string, Map<string, BackupRecord>>) =>
    new Map([...from].map(([name, t]) => [name, structuredClone(t)]));
  const store: MemoryStore = {
    tables,
    log: [],
    failingReads: new Set(),
    refusedBatches: 0,
    list: (table) => [...tableOf(table).values()].map((r) => structuredClone(r)),
    seed(table, records) {
      for (const r of records) tableOf(table).set(String(r.id ?? r.key), structuredClone(r));
    },
    async readAll(table: BackupTable) {
      store.log.push(`read ${table}`);
      if (store.failingReads.has(table)) throw 'database is locked';
      return store.list(table);
    },
    async apply(changes: readonly RecordChange[]) {
      if (store.refusedBatches > 0) {
        store.refusedBatches--;
        throw 'disk I/O error';
      }
      for (const change of changes) {
        store.log.push(`${change.op} ${change.table} ${change.id}`);
        if (change.op === 'delete') tableOf(change.table).delete(change.id);
        else tableOf(change.table).set(change.id, JSON.parse(change.text) as BackupRecord);
      }
      store.log.push('notify');
    },
    undo: {
      async take() {
        const failing = [...store.failingReads][0];
        if (failing !== undefined) throw 'database is locked';
        held = copyOf(tables);
      },
      async restore() {
        if (!held) return false;
        if (store.refusedBatches > 0) {
          store.refusedBatches--;
          throw 'disk I/O error';
        }
        store.log.push('undo');
        tables.clear();
        for (const [name, t] of copyOf(held)) tables.set(name, t);
        return true;
      },
      async discard() {
        held = null;
      },
      async discardUnchanged() {
        if ((await store.undo.changes()) ?? 0) return false;
        held = null;
        return true;
      },
      async changes() {
        if (!held) return null;
        let changed = 0;
        for (const name of new Set([...held.keys(), ...tables.keys()])) {
          const before = held.get(name) ?? new Map();
          const now = tableOf(name);
          for (const id of new Set([...before.keys(), ...now.keys()]))
            if (JSON.stringify(before.get(id)) !== JSON.stringify(now.get(id))) changed++;
        }
        return changed;
      },
    },
  };
  return store;
}
