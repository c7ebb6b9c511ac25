// The wizard's write outlives its screen: a run goes on when the user leaves
// "/import", and its outcome (the done step, with "Deshacer" over the undo
// snapshot) waits for the wizard's return until "Finalizar" or "Deshacer".
// While a write runs, a reload of the page asks first.
import type { CsvValidationReport } from './csvReport';
import type { ImportResult } from './importer';

export type WriteOutcome = ImportResult | CsvValidationReport;

export interface ImportSession {
  /** A write is on its way to the host. */
  running: boolean;
  /** What the last finished write left, until it is kept or undone. */
  outcome: WriteOutcome | null;
}

let session: ImportSession = { running: false, outcome: null };
const listeners = new Set<() => void>();

function set(next: ImportSession): void {
  session = next;
  for (const listener of Array.from(listeners)) listener();
}

export function importSession(): ImportSession {
  return session;
}

export function subscribeImportSession(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function askBeforeLeaving(event: BeforeUnloadEvent): void {
  event.preventDefault();
}

/**
 * Runs one write. Its outcome, when it gives one, is kept for the done step;
 * a write that fails or gives none leaves no outcome.
 */
export async function runWrite(write: () => Promise<WriteOutcome | null>): Promise<WriteOutcome | null> {
  set({ running: true, outcome: null });
  window.addEventListener('beforeunload', askBeforeLeaving);
  try {
    const outcome = await write();
    set({ running: false, outcome });
    return outcome;
  } catch (e) {
    set({ running: false, outcome: null });
    throw e;
  } finally {
    window.removeEventListener('beforeunload', askBeforeLeaving);
  }
}

/** The outcome was kept ("Finalizar") or undone ("Deshacer"). */
export function endImportSession(): void {
  set({ running: false, outcome: null });
}
