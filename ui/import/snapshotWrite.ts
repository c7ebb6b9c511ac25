// Every write of the wizard can be undone until the done step is left: the
// undo snapshot is taken just before anything is written, and every write
// reaches the host as one batch, so a run that fails has changed nothing.
import { errorText } from '../data/errors';
import { showToast } from '../kit';
import { backupStore } from './dataAccess';
import { runWrite, type WriteOutcome } from './importSession';
import { dropUnusedUndoSnapshot, takeUndoSnapshot } from './undoSnapshot';

/**
 * Takes the snapshot (a failure stops everything before any write), then
 * runs the write; a write that fails has changed nothing. The outcome goes
 * to the session, which leads to the done step even if the screen was left.
 * A write that fails or is refused leaves no undo: held on, it would keep
 * whatever a screen changes next and offer it at the done step as the run's.
 */
export async function writeWithSnapshot(write: () => Promise<WriteOutcome | null>): Promise<void> {
  let outcome: WriteOutcome | null = null;
  try {
    outcome = await runWrite(async () => {
      await takeUndoSnapshot(backupStore());
      return write();
    });
  } catch (e) {
    showToast('Error: ' + errorText(e), 'error');
  }
  if (!outcome) await dropUnusedUndoSnapshot(backupStore());
}
