// The undo snapshot against the real host: "Deshacer" puts back exactly the
// books of the moment it was taken (every backed-up table, records in their
// stored order), whatever changed them since, leaves communications alone,
// stays held, outlives the reopening of the data folder that every page load
// makes, and goes with the database it was taken on.
import { storedRecordsApi } from '../data/api';
import { useTestHost } from '../data/testing/devHost';
import { restoreBackupData } from './backupData';
import { backupStore } from './dataAccess';
import { discardUndoSnapshot, restoreUndoSnapshot, takeUndoSnapshot, undoWouldChange } from './undoSnapshot';
import { BACKUP_TABLES } from './backupData';

const host = useTestHost();

const store = backupStore();

/** Every backed-up table as the host lists it, in its own order (no sorting). */
async function books(): Promise<Record<string, unknown[]>> {
  const tables: Record<string, unknown[]> = {};
  for (const { table } of BACKUP_TABLES) tables[table] = await host.api.all(table);
  return tables;
}

async function seedBook(): Promise<void> {
  await restoreBackupData(
    {
      version: 3,
      timestamp: 1,
      settings: [{ id: 'default', companyName: 'Taller Sur', updatedAt: 5 }],
      contacts: ['c1', 'c2', 'c3'].map((id, i) => ({
        id,
        type: 'client',
        name: `Cliente ${i}`,
        updatedAt: i,
      })),
      invoices: [{ id: 'f1', number: 'F2026-001', date: '2026-01-02', status: 'sent', contactId: 'c1' }],
      counters: [{ id: 'invoice-2026', key: 'invoice-2026', value: 1 }],
    },
    true,
    store,
  );
}

beforeEach(async () => {
  await discardUndoSnapshot(store);
  await seedBook();
});

it('without a snapshot answers "No hay snapshot disponible." and changes nothing', async () => {
  const before = await books();
  expect(await restoreUndoSnapshot(store)).toEqual({
    success: false,
    message: 'No hay snapshot disponible.',
  });
  expect(await books()).toEqual(before);
});

it('puts back exactly the books it was taken on after a restore and screen writes, and stays held', async () => {
  const before = await books();
  await takeUndoSnapshot(store);
  expect(await undoWouldChange(store)).toBe(false);

  await restoreBackupData(
    {
      version: 3,
      timestamp: 2,
      contacts: [{ id: 'c2', name: 'Otra' }, { id: 'n1' }],
      items: [{ id: 'i1', name: 'Hora' }],
    },
    true,
    store,
  );
  await storedRecordsApi.put('contacts', { id: 'n2', name: 'Escrita en pantalla' });
  await storedRecordsApi.delete('contacts', 'n1');
  await host.api.put('communications', { id: 'com1', date: 1 });
  expect(await undoWouldChange(store)).toBe(true);

  expect(await restoreUndoSnapshot(store)).toEqual({ success: true, message: 'Estado restaurado.' });
  expect(await books()).toEqual(before);
  expect(await host.api.get('communications', 'com1')).toEqual({ id: 'com1', date: 1 });

  // Still held: a later change is undone again.
  await storedRecordsApi.delete('contacts', 'c3');
  expect((await restoreUndoSnapshot(store)).success).toBe(true);
  expect(await books()).toEqual(before);
});

it('outlives the reopening of the same data folder that a page load makes', async () => {
  const before = await books();
  await takeUndoSnapshot(store);
  await restoreBackupData({ version: 3, timestamp: 2, contacts: [{ id: 'z' }] }, true, store);
  await host.ipc('init_data_folder', { path: host.dataFolder });
  expect(await undoWouldChange(store)).toBe(true);
  expect((await restoreUndoSnapshot(store)).success).toBe(true);
  expect(await books()).toEqual(before);
});

it('is dropped by a discard, by a file-backup restore and by opening another data folder', async () => {
  await takeUndoSnapshot(store);
  await storedRecordsApi.delete('contacts', 'c1');
  await discardUndoSnapshot(store);
  expect((await restoreUndoSnapshot(store)).message).toBe('No hay snapshot disponible.');

  const backup = await host.ipc<string>('create_backup');
  await takeUndoSnapshot(store);
  await storedRecordsApi.delete('contacts', 'c2');
  await host.ipc('restore_backup', { backupPath: backup });
  expect((await restoreUndoSnapshot(store)).message).toBe('No hay snapshot disponible.');

  await takeUndoSnapshot(store);
  await storedRecordsApi.delete('contacts', 'c2');
  const other = `${host.dataFolder}/otra`;
  await host.ipc('init_data_folder', { path: other });
  await host.ipc('init_data_folder', { path: host.dataFolder });
  expect((await restoreUndoSnapshot(store)).message).toBe('No hay snapshot disponible.');
});
