// Every table a backup holds, as the host stores it: what a restore and its
// undo are compared by in the browser and window suites.
import type { HostApi, HostRecord } from '../../data/testing/hostApi';
import { BACKUP_TABLES } from '../backupData';

/** Each backed-up table's records, sorted by id so that two reads compare equal. */
export async function storedTables(api: Pick<HostApi, 'all'>): Promise<Record<string, HostRecord[]>> {
  const tables: Record<string, HostRecord[]> = {};
  for (const { table } of BACKUP_TABLES) {
    tables[table] = (await api.all<HostRecord>(table)).sort((a, b) =>
      String(a.id).localeCompare(String(b.id)),
    );
  }
  return tables;
}
