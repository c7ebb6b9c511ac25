// The import area's road to the stored data: the backup store (strict reads,
// whole-record writes and deletes, so records keep their own stamps) and the
// services the CSV engine writes through, like a screen.
import { contactsApi, invoicesApi, itemsApi, quotesApi, storedRecordsApi } from '../data/api';
import { notifyTables } from '../data/changeBus';
import type { BackupStore } from './backupData';
import type { ImportServices } from './csvServices';

type Fields = Record<string, unknown>;

/** Every record of the table; a failed read rejects instead of answering an empty list. */
const readAll = (table: string) => storedRecordsApi.readAll<Fields>(table);

export function backupStore(): BackupStore {
  return {
    readAll,
    put: storedRecordsApi.put,
    delete: storedRecordsApi.delete,
    notifyTables,
  };
}

export function importServices(): ImportServices {
  return {
    contacts: { all: () => readAll('contacts'), add: contactsApi.add, update: contactsApi.update },
    items: { all: () => readAll('items'), add: itemsApi.add, update: itemsApi.update },
    invoices: { all: () => readAll('invoices'), add: invoicesApi.add },
    quotes: { all: () => readAll('quotes'), add: quotesApi.add },
  };
}
