// The one undo snapshot of the import wizard: every backed-up record as it
// stood just before an import or a restore wrote anything. The host holds it
// (ui/data/heldUndo.ts), keeping each record as it was before its first
// change since, so "Deshacer" costs what the run changed, not the size of the
// books, and a reload of the page does not lose it. It lives until it is
// replaced or discarded.
import type { BackupStore } from './backupData';
import { errorText } from '../data/errors';

export interface UndoAnswer {
  success: boolean;
  message: string;
}

/**
 * Replaces the snapshot with a fresh one. When it cannot be taken this
 * rejects, so an import never starts without a way back.
 */
export async function takeUndoSnapshot(store: BackupStore): Promise<void> {
  await store.undo.take();
}

/** Puts back the snapshot, all at once; never rejects, and keeps the snapshot either way. */
export async function restoreUndoSnapshot(store: BackupStore): Promise<UndoAnswer> {
  try {
    if (!(await store.undo.restore())) return { success: false, message: 'No hay snapshot disponible.' };
    return { success: true, message: 'Estado restaurado.' };
  } catch (e) {
    return { success: false, message: 'Error: ' + errorText(e) };
  }
}

export async function discardUndoSnapshot(store: BackupStore): Promise<void> {
  await store.undo.discard();
}

/**
 * After a run that failed: drops the snapshot unless it holds a change (a
 * write that landed although its answer was lost), which it keeps the only
 * way back from. Never rejects: a snapshot it cannot drop is left as it is.
 */
export async function dropUnusedUndoSnapshot(store: BackupStore): Promise<void> {
  await store.undo.discardUnchanged().catch(() => undefined);
}

/** Whether a snapshot is held that a restore would change the books with. */
export async function undoWouldChange(store: BackupStore): Promise<boolean> {
  return ((await store.undo.changes()) ?? 0) > 0;
}
