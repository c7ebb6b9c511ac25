// The import area's road to the stored data: the backup store (strict reads,
// batches the host applies whole, so records keep their own stamps, and the
// undo the host holds) and
// the services the CSV engine writes through, stamped like a screen's, whose
// writes of a real run reach the host all at once when the run commits them.
import { storedRecordsApi } from '../data/api';
import { heldUndo } from '../data/heldUndo';
import { WriteSet } from '../data/writeSet';
import type { BackupStore } from './backupData';
import type { ImportServices } from './csvServices';

type Fields = Record<string, unknown>;

/** Every record of the table; a failed read rejects instead of answering an empty list. */
const readAll = (table: string) => storedRecordsApi.readAll<Fields>(table);

export function backupStore(): BackupStore {
  return { readAll, apply: storedRecordsApi.apply, undo: heldUndo };
}

/** The services of one CSV run and the commit that stores everything it wrote, or nothing. */
export interface StagedImport {
  services: ImportServices;
  commit(): Promise<unknown>;
}

export function stagedImport(): StagedImport {
  const writes = new WriteSet();
  const table = (name: string) => ({
    all: () => writes.all(name),
    add: async (record: Fields) => writes.add(name, record),
    update: (id: string, patch: Fields) => writes.update(name, id, patch),
  });
  return {
    services: {
      contacts: table('contacts'),
      items: table('items'),
      invoices: table('invoices'),
      quotes: table('quotes'),
    },
    commit: () => writes.commit(),
  };
}
