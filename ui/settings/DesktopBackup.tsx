// The file-backup panel of the "Sistema y Backups" tab, loaded on demand:
// the open database's figures, a backup made now, the list of backups, and a
// restore from one of them or from a picked file.
import { AlertCircle, CheckCircle, Clock, Database, Download, Upload } from 'lucide-react';
import { formatBackupName, formatBytes } from './backupLabels';
import { useDesktopBackup } from './useDesktopBackup';
import './DesktopBackup.css';

const TILES: [label: string, key: string][] = [
  ['Contactos', 'contacts'],
  ['Facturas', 'invoices'],
  ['Presupuestos', 'quotes'],
  ['Gastos', 'expenses'],
  ['Artículos', 'items'],
];

export default function DesktopBackup() {
  const { stats, backups, busy, lastBackup, createBackup, restore } = useDesktopBackup();
  const size = stats.db_size_bytes;
  return (
    <div className="desktop-backup">
      <div className="desktop-backup__status">
        <div className="desktop-backup__heading">
          <h3 className="desktop-backup__title">
            <Database size={18} className="desktop-backup__db-icon" aria-hidden="true" />
            Estado de la base de datos
          </h3>
          {typeof size === 'number' && <span className="desktop-backup__size">{formatBytes(size)}</span>}
        </div>
        <div className="desktop-backup__tiles">
          {TILES.map(([label, key]) => (
            <div key={key} className="desktop-backup__tile">
              <div className="desktop-backup__count">{typeof stats[key] === 'number' ? stats[key] : '—'}</div>
              <div className="desktop-backup__label">{label}</div>
            </div>
          ))}
        </div>
      </div>

      <div className="desktop-backup__actions">
        <button
          type="button"
          className="desktop-backup__action desktop-backup__action--create"
          disabled={busy}
          onClick={createBackup}
        >
          <Download size={22} aria-hidden="true" />
          <span>
            <span className="desktop-backup__action-title">Crear copia ahora</span>
            <span className="desktop-backup__action-note">Guarda en carpeta backups/</span>
          </span>
        </button>
        <button
          type="button"
          className="desktop-backup__action desktop-backup__action--restore"
          disabled={busy}
          onClick={() => restore()}
        >
          <Upload size={22} aria-hidden="true" />
          <span>
            <span className="desktop-backup__action-title">Restaurar backup</span>
            <span className="desktop-backup__action-note">Elegir archivo .sqlite</span>
          </span>
        </button>
      </div>

      {lastBackup && (
        <p className="desktop-backup__last">
          <CheckCircle size={16} aria-hidden="true" />
          Último backup: <code>{lastBackup}</code>
        </p>
      )}

      {backups.length > 0 && (
        <section aria-label="Copias disponibles">
          <h4 className="desktop-backup__list-title">Copias disponibles</h4>
          <ul className="desktop-backup__list">
            {backups.map((path) => (
              <li key={path} className="desktop-backup__row">
                <Clock size={16} className="desktop-backup__clock" aria-hidden="true" />
                <div className="desktop-backup__row-text">
                  <div className="desktop-backup__row-label">{formatBackupName(path)}</div>
                  <div className="desktop-backup__row-path">{path}</div>
                </div>
                {/* Disabled while anything runs: two restores never overlap. */}
                <button
                  type="button"
                  className="desktop-backup__row-restore"
                  disabled={busy}
                  onClick={() => restore(path)}
                >
                  Restaurar
                </button>
              </li>
            ))}
          </ul>
        </section>
      )}

      <p className="desktop-backup__note">
        <AlertCircle size={14} aria-hidden="true" />
        <span>Las copias se guardan en</span>
        <code>BrenvaldoData/backups/</code>
        <span>dentro de tu carpeta de datos.</span>
      </p>
    </div>
  );
}
