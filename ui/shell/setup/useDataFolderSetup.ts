import { useLayoutEffect, useRef, useState } from 'react';
import {
  documentsFolder,
  openDataFolder,
  pickFolder,
  readRememberedFolder,
  rememberFolder,
  verifyAndMarkReady,
} from '../../data/dataFolder';
import { errorText } from '../../data/errors';
import { isAllowedDataPath } from './allowedPath';
import {
  classifyOpenError,
  documentsError,
  notAllowedError,
  pickerError,
  type SetupError,
} from './setupMessages';

export type SetupState = 'checking' | 'selecting' | 'opening' | 'verifying' | 'ready' | 'error';

const READY_PAUSE_MS = 500;
const PICKER_TITLE = 'Selecciona la carpeta de datos de Brenvaldo';

export interface DataFolderSetupProps {
  /** Called 500 ms after the screen reached `ready` (after the user saw the notice, when there was a recovery). */
  onReady: () => void;
  /** Called before the ready flag is set when the host restored the database from a backup. */
  onRecovered?: () => void;
}

/**
 * The steps of the set-up screen: the remembered folder at mount, the two
 * ways of choosing one (one choice at a time), opening and verifying the
 * database, and the error that sends the user back to choosing.
 */
export function useDataFolderSetup({ onReady, onRecovered }: DataFolderSetupProps) {
  const [state, setState] = useState<SetupState>('checking');
  const [dbPath, setDbPath] = useState('');
  const [recovered, setRecovered] = useState(false);
  const [recoverySource, setRecoverySource] = useState<string | null>(null);
  const [error, setError] = useState<SetupError>({ title: '', detail: '' });
  const started = useRef(false);
  const picking = useRef(false);

  const fail = (e: SetupError) => {
    setError(e);
    setState('error');
  };

  async function openFolder(path: string): Promise<void> {
    if (!isAllowedDataPath(path)) {
      fail(notAllowedError(path));
      return;
    }
    setError({ title: '', detail: '' });
    setState('opening');
    let wasRecovered = false;
    try {
      const info = await openDataFolder(path);
      wasRecovered = info.recovered === true;
      setDbPath(info.db_path);
      setRecovered(wasRecovered);
      setRecoverySource(info.recovery_source ?? null);
      setState('verifying');
      await verifyAndMarkReady(wasRecovered ? onRecovered : undefined);
    } catch (e) {
      const message = errorText(e);
      console.error('[DataFolderSetup] init failed:', message);
      fail(classifyOpenError(message));
      return;
    }
    try {
      await rememberFolder(path);
    } catch (e) {
      console.warn('[DataFolderSetup] Could not persist path:', e);
    }
    setState('ready');
    // After a recovery the user confirms the notice; otherwise carry on by itself.
    if (!wasRecovered) setTimeout(onReady, READY_PAUSE_MS);
  }

  // Started before the screen's first frame is painted rather than after it:
  // the host reads the remembered folder while the page draws.
  useLayoutEffect(() => {
    if (started.current) return;
    started.current = true;
    readRememberedFolder()
      .then((folder) => (folder ? openFolder(folder) : setState('selecting')))
      .catch(() => setState('selecting'));
  }, []);

  async function handlePick(): Promise<void> {
    if (picking.current) return;
    picking.current = true;
    try {
      const folder = await pickFolder(PICKER_TITLE);
      if (folder) await openFolder(folder);
    } catch (e) {
      fail(pickerError(errorText(e)));
    } finally {
      picking.current = false;
    }
  }

  async function handleDocuments(): Promise<void> {
    if (picking.current) return;
    picking.current = true;
    try {
      let folder: string;
      try {
        folder = await documentsFolder();
      } catch (e) {
        fail(documentsError(errorText(e)));
        return;
      }
      await openFolder(folder);
    } finally {
      picking.current = false;
    }
  }

  function handleChooseAnother(): void {
    setError({ title: '', detail: '' });
    setState('selecting');
  }

  return {
    state,
    dbPath,
    recovered,
    recoverySource,
    error,
    pick: handlePick,
    takeDocuments: handleDocuments,
    chooseAnother: handleChooseAnother,
  };
}
