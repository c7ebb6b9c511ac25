// The one undo snapshot of the import wizard: every backed-up record as it
// stood just before an import or a restore wrote anything. It lives in memory
// until it is replaced, discarded or the page reloads.
import { createBackupSnapshot, restoreBackupData, type BackupData, type BackupStore } from './backupData';
import { errorText } from './errorText';

export interface UndoAnswer {
  success: boolean;
  message: string;
}

let snapshot: BackupData | null = null;

/**
 * Replaces the snapshot with a fresh one. A table that cannot be read makes
 * this reject and leaves the previous snapshot as it was, so an import never
 * starts without a complete copy to go back to.
 */
export async function takeUndoSnapshot(store: BackupStore): Promise<void> {
  snapshot = await createBackupSnapshot(store);
}

/** Puts back the snapshot in replace mode; never rejects, and keeps the snapshot either way. */
export async function restoreUndoSnapshot(store: BackupStore): Promise<UndoAnswer> {
  if (!snapshot) return { success: false, message: 'No hay snapshot disponible.' };
  try {
    await restoreBackupData(snapshot, true, store);
    return { success: true, message: 'Estado restaurado.' };
  } catch (e) {
    return { success: false, message: 'Error: ' + errorText(e) };
  }
}

export function discardUndoSnapshot(): void {
  snapshot = null;
}

export function hasUndoSnapshot(): boolean {
  return snapshot !== null;
}
