// The first screen of every page load: finds or asks for the data folder, has
// the host open the database there, verifies it through the adapter, marks the
// interface ready and remembers the folder in data_path.txt.
import { useEffect, useRef, useState } from 'react';
import { errorText } from '../../data/errors';
import { getSqliteAdapter } from '../../data/registry';
import { setDbReady } from '../../data/dbState';
import { isAllowedDataPath } from './allowedPath';
import {
  documentsFolder,
  initDataFolder,
  pickFolder,
  readRememberedFolder,
  rememberFolder,
} from './hostFolders';
import {
  classifyOpenError,
  documentsError,
  notAllowedError,
  pickerError,
  type SetupError,
} from './setupMessages';
import { ErrorView, ReadyView, SelectView, StatusView } from './setupViews';

export type SetupState = 'checking' | 'selecting' | 'opening' | 'verifying' | 'ready' | 'error';

const READY_PAUSE_MS = 500;

export interface DataFolderSetupProps {
  /** Called 500 ms after the screen reached `ready` (after the user saw the notice, when there was a recovery). */
  onReady: () => void;
  /** Called before the ready flag is set when the host restored the database from a backup. */
  onRecovered?: () => void;
}

export default function DataFolderSetup({ onReady, onRecovered }: DataFolderSetupProps) {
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
      const info = await initDataFolder(path);
      wasRecovered = info.recovered === true;
      setDbPath(info.db_path);
      setRecovered(wasRecovered);
      setRecoverySource(info.recovery_source ?? null);
      setState('verifying');
      const adapter = getSqliteAdapter();
      if (!adapter)
        throw new Error(
          'SQLiteAdapter not found. initAdapter() must be called before DataFolderSetup mounts.',
        );
      await adapter.verify();
      adapter.markReady();
      if (wasRecovered) onRecovered?.();
      setDbReady(true);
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

  useEffect(() => {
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
      const folder = await pickFolder();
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

  switch (state) {
    case 'checking':
      return <StatusView text="Buscando base de datos…" />;
    case 'opening':
      return <StatusView text="Abriendo base de datos…" />;
    case 'verifying':
      return <StatusView text="Verificando conexión…" dbPath={dbPath} />;
    case 'selecting':
      return <SelectView onPick={handlePick} onDocuments={handleDocuments} />;
    case 'error':
      return <ErrorView title={error.title} detail={error.detail} onRetry={handleChooseAnother} />;
    case 'ready':
      return (
        <ReadyView
          dbPath={dbPath}
          recovered={recovered}
          recoverySource={recoverySource}
          onContinue={recovered ? onReady : undefined}
        />
      );
  }
}
