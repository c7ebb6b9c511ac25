// The host's file backups of the database: its figures, making a backup,
// the list of backups, restoring one, and the picker for a backup file.
import { notifyAllTables } from './changeBus';
import { invoke } from './invoke';
import type { DbStats } from './commands';

export const fileBackups = {
  /** Record counts per table and `db_size_bytes`; rejects with the host's text. */
  stats(): Promise<DbStats> {
    return invoke('db_stats');
  },

  /** Full paths of the backups in the data folder, newest first. */
  list(): Promise<string[]> {
    return invoke('list_backups');
  },

  /** Makes a backup now; the new file's full path. */
  create(): Promise<string> {
    return invoke('create_backup');
  },

  /**
   * Replaces the database with the file at `backupPath`. Every table is then
   * notified, so no screen keeps records from before the restore that a later
   * save would write back over the restored data.
   */
  async restore(backupPath: string): Promise<void> {
    await invoke('restore_backup', { backupPath });
    notifyAllTables();
  },

  /** Asks for one database file; its path, or null when the user cancelled. */
  async pickBackupFile(): Promise<string | null> {
    const answer = await invoke('plugin:dialog|open', {
      options: {
        multiple: false,
        filters: [{ name: 'SQLite Backup', extensions: ['sqlite', 'db'] }],
        title: 'Seleccionar copia de seguridad',
      },
    });
    return typeof answer === 'string' ? answer : null;
  },
};
