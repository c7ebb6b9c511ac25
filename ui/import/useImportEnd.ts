// The end of an import: the outcome of the write, followed from the import
// session (it outlives the screen, and the host keeps its undo past a reload),
// then "Deshacer", which puts back the books as they stood before, or the
// finish, which drops the undo and reloads the page.
import {
  useEffect,
  useMemo,
  useState,
  useSyncExternalStore,
  type Dispatch,
  type SetStateAction,
} from 'react';
import { errorText } from '../data/errors';
import { showToast } from '../kit';
import { backupStore } from './dataAccess';
import { endImportSession, importSession, subscribeImportSession, type WriteOutcome } from './importSession';
import { discardUndoSnapshot, restoreUndoSnapshot, undoWouldChange } from './undoSnapshot';
import { singleFlight, type Step } from './wizardRules';

/** The outcome shown at the done step, and the two ways out of it; `setStep` is the wizard's. */
export function useImportEnd(setStep: Dispatch<SetStateAction<Step>>) {
  const session = useSyncExternalStore(subscribeImportSession, importSession);
  const [result, setResult] = useState<WriteOutcome | null>(() => importSession().outcome);
  const [undoing, setUndoing] = useState(false);

  useEffect(() => {
    if (!session.outcome) return;
    setResult(session.outcome);
    setStep('done');
  }, [session.outcome]);

  // The host keeps the undo past a reload of the page: a write that changed
  // the books before the reload still ends at the done step, with "Deshacer".
  useEffect(() => {
    if (importSession().running || importSession().outcome) return;
    let shown = true;
    undoWouldChange(backupStore()).then(
      (held) => {
        if (shown && held) setStep((now) => (now === 'file' ? 'done' : now));
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, []);

  const undo = useMemo(
    () =>
      singleFlight(async () => {
        setUndoing(true);
        try {
          const answer = await restoreUndoSnapshot(backupStore());
          if (!answer.success) {
            // The snapshot stays held: it may be the only copy of the data, and the user can try again.
            showToast(answer.message, 'error');
            return;
          }
          await discardUndoSnapshot(backupStore()).catch(() => undefined);
          endImportSession();
          setResult(null);
          setStep('file');
          showToast('Cambios revertidos.', 'success');
        } finally {
          setUndoing(false);
        }
      }),
    [],
  );

  const finish = useMemo(
    () =>
      singleFlight(async () => {
        // Dropped before the reload, which would otherwise find it held and offer it again.
        try {
          await discardUndoSnapshot(backupStore());
        } catch (e) {
          showToast('Error: ' + errorText(e), 'error');
          return;
        }
        endImportSession();
        window.location.reload();
      }),
    [],
  );

  return { running: session.running, result, undoing, undo, finish };
}
