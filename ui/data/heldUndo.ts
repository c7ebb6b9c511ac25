// The undo of an import or a restore, held by the host: once taken, the host
// keeps every backed-up record as it stood before its first change since,
// whichever screen or batch changed it, and putting it back returns the
// books to that moment in one transaction. It outlives a reload of the page
// and is dropped when it is discarded, taken anew, or the database file is
// replaced or changed.
import { notifyAllTables } from './changeBus';
import { invoke } from './invoke';

export const heldUndo = {
  async take(): Promise<void> {
    await invoke('undo_take');
  },
  /** False when no undo is held; every table is told once it is put back. */
  async restore(): Promise<boolean> {
    const done = await invoke('undo_restore');
    if (done) notifyAllTables();
    return done;
  },
  async discard(): Promise<void> {
    await invoke('undo_discard');
  },
  /** Drops it when no record changed since it was taken; false when it holds changes and stays. */
  discardUnchanged(): Promise<boolean> {
    return invoke('undo_discard', { unchanged: true });
  },
  /** How many records the held undo would put back; null when none is held. */
  changes(): Promise<number | null> {
    return invoke('undo_changes');
  },
};

export type HeldUndo = typeof heldUndo;
