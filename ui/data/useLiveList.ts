// A live list of one table's records that follows single writes row by row:
// a write or delete that names its record (the adapter's own put, update and
// delete) reads that one record again and lays it into the list; any other
// notification (a batch, a restore, a notify without an id) reads the whole
// list again. Reads run one after the other in the order of the
// notifications, so an answer is never older than the list it replaces. A
// whole list that cannot be read is told apart from an empty one: its text
// comes with the last list read.
import { useEffect, useRef, useState } from 'react';
import { subscribeTable } from './changeBus';
import { isDbReady, onDbReady } from './dbState';
import { errorText } from './errors';

export interface LiveListReads<T extends { id: string }> {
  /** The whole list. */
  all: () => Promise<T[]>;
  /** One record as the list holds it, null when it is no longer stored; rejects when it cannot be read. */
  one: (id: string) => Promise<T | null>;
  /** The list's order, applied to the whole list and again after a record is laid in. */
  arrange: (list: T[]) => T[];
}

/** The list with the record of `id` replaced, added at the end or (null) taken out. */
export function withRecord<T extends { id: string }>(list: readonly T[], id: string, record: T | null): T[] {
  const at = list.findIndex((r) => r.id === id);
  if (at < 0) return record ? [...list, record] : (list as T[]);
  const next = list.slice();
  if (record) next[at] = record;
  else next.splice(at, 1);
  return next;
}

export interface LiveList<T> {
  /** The table's records as the reads give them; undefined until the first answer. */
  list: T[] | undefined;
  /** The host's text when the latest whole read failed, null once one has answered. */
  failure: string | null;
}

export function useLiveList<T extends { id: string }>(table: string, reads: LiveListReads<T>): LiveList<T> {
  const [list, setList] = useState<T[] | undefined>(undefined);
  const [failure, setFailure] = useState<string | null>(null);
  // The reads of the latest render: a page passes new closures each time.
  const latest = useRef(reads);
  latest.current = reads;

  useEffect(() => {
    let live = true;
    let shown: T[] | undefined;
    let wholeWanted = false;
    const idsWanted = new Set<string>();
    let running = false;

    const show = (next: T[]) => {
      shown = next;
      if (live) setList(next);
    };

    async function readWhole() {
      show(latest.current.arrange(await latest.current.all()));
      if (live) setFailure(null);
    }

    async function readIds(ids: string[], base: T[]) {
      const records = await Promise.all(ids.map((id) => latest.current.one(id)));
      let next = base;
      ids.forEach((id, k) => {
        next = withRecord(next, id, records[k]);
      });
      show(latest.current.arrange(next));
    }

    async function drain() {
      if (running) return;
      running = true;
      try {
        while (live && (wholeWanted || idsWanted.size > 0)) {
          const ids = [...idsWanted];
          idsWanted.clear();
          if (wholeWanted || shown === undefined) {
            wholeWanted = false;
            await readWhole();
            continue;
          }
          try {
            await readIds(ids, shown);
          } catch (e) {
            // A record that cannot be read is never taken for a deleted one.
            console.error(`[useLiveList] ${table}: a changed record could not be read:`, e);
            wholeWanted = true;
          }
        }
      } catch (e) {
        console.error(`[useLiveList] ${table}: the list could not be read:`, e);
        if (live) setFailure(errorText(e));
      } finally {
        running = false;
      }
    }

    const changed = (id?: string) => {
      if (id === undefined) wholeWanted = true;
      else idsWanted.add(id);
      void drain();
    };

    const unsubscribe = subscribeTable(table, changed);
    let cancelReady = () => {};
    if (isDbReady()) changed();
    else cancelReady = onDbReady(() => changed());
    return () => {
      live = false;
      unsubscribe();
      cancelReady();
    };
  }, [table]);

  return { list, failure };
}
