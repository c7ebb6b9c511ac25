// The file-backup panel's state: the open database's figures and the list of
// backups, read once when the panel shows; a backup made now; a restore from
// a listed or a picked file, asked first. One action runs at a time.
import { useEffect, useRef, useState } from 'react';
import { errorText } from '../data/errors';
import { fileBackups } from '../data/fileBackups';
import type { DbStats } from '../data/commands';
import { showToast } from '../kit';

const RESTORE_QUESTION =
  '⚠️ Esto reemplazará TODOS los datos actuales con la copia seleccionada.\n\n¿Continuar?';

/** The panel's state: the database's figures, the backups listed, the one action running, and the two actions. */
export function useDesktopBackup() {
  const [stats, setStats] = useState<DbStats>({});
  const [backups, setBackups] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const [lastBackup, setLastBackup] = useState<string | null>(null);
  // Held in a ref as well, so that a second press in the same turn sees it.
  const running = useRef(false);

  useEffect(() => {
    let live = true;
    fileBackups.stats().then(
      (s) => live && setStats(s),
      () => {},
    );
    fileBackups.list().then(
      (l) => live && setBackups(l),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  async function run(work: () => Promise<void>) {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await work();
    } finally {
      running.current = false;
      setBusy(false);
    }
  }

  const createBackup = () =>
    run(async () => {
      try {
        const path = await fileBackups.create();
        setLastBackup(path);
        await fileBackups.list().then(setBackups, () => {});
        showToast('Copia de seguridad creada ✓', 'success');
      } catch {
        showToast('Error al crear backup', 'error');
      }
    });

  async function restore(givenPath?: string) {
    if (running.current) return;
    let path = givenPath ?? null;
    if (path === null) {
      try {
        path = await fileBackups.pickBackupFile();
      } catch {
        path = null;
      }
      if (path === null) return;
    }
    if (!window.confirm(RESTORE_QUESTION)) return;
    const chosen = path;
    await run(async () => {
      try {
        await fileBackups.restore(chosen);
      } catch (e) {
        showToast(`Error al restaurar: ${errorText(e)}`, 'error');
        return;
      }
      await fileBackups.stats().then(setStats, () => {});
      showToast('Datos restaurados correctamente ✓', 'success');
    });
  }

  return { stats, backups, busy, lastBackup, createBackup, restore };
}
