// Per-table change notifications: the adapter announces every successful
// write and delete, and live queries that named the table re-run. A write or
// delete of one record names its id, so a long list can read that record
// again instead of the whole table; a notification without an id (a batch, a
// restore) means anything in the table may have changed.

import { TABLE_NAMES } from './types';

type Subscriber = (id?: string) => void;

const subscribers = new Map<string, Set<Subscriber>>();

export function subscribeTable(table: string, callback: Subscriber): () => void {
  let set = subscribers.get(table);
  if (!set) {
    set = new Set();
    subscribers.set(table, set);
  }
  set.add(callback);
  const own = set;
  return () => {
    own.delete(callback);
  };
}

export function notifyTable(table: string, id?: string): void {
  const set = subscribers.get(table);
  if (!set) return;
  // Each subscriber is guarded: the write that notifies has already been
  // committed, and a throwing subscriber must not turn it into a failure.
  for (const callback of Array.from(set)) {
    try {
      callback(id);
    } catch (e) {
      console.error(`[change-bus] subscriber of ${table} failed:`, e);
    }
  }
}

export function notifyTables(tables: readonly string[]): void {
  for (const table of tables) notifyTable(table);
}

/** After a change that may have touched any table (a restore, an undo): every table, without an id. */
export function notifyAllTables(): void {
  notifyTables(TABLE_NAMES);
}
