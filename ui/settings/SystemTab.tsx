// Tab "Sistema y Backups": the file-backup panel and the build's version.
// Not a form: nothing here is saved to the settings record.
import { Suspense } from 'react';
import { Database, Info } from 'lucide-react';
import { APP_MODE, APP_VERSION, BUILD_DATE_LABEL, DB_SCHEMA_VERSION } from '../kit/version';
import { lazyWithRetry } from '../kit';
import SettingsCard from './SettingsCard';

// Its own chunk, fetched the first time the tab is shown.
const DesktopBackup = lazyWithRetry(() => import('./DesktopBackup'));

const VERSION_BOXES: [label: string, value: string][] = [
  ['Versión', `v${APP_VERSION}`],
  ['Modo', APP_MODE],
  ['Compilado', BUILD_DATE_LABEL],
  ['Esquema DB', `v${DB_SCHEMA_VERSION}`],
];

export default function SystemTab() {
  return (
    <SettingsCard title="Sistema y Copias de Seguridad" icon={Database}>
      <Suspense fallback={<p className="settings-loading">Cargando…</p>}>
        <DesktopBackup />
      </Suspense>
      <hr className="settings-rule" />
      <section className="settings-section" aria-label="Información de versión">
        <h3 className="settings-section__title settings-section__title--icon">
          <Info size={16} aria-hidden="true" />
          Información de versión
        </h3>
        <div className="settings-grid settings-grid--2">
          {VERSION_BOXES.map(([label, value]) => (
            <div key={label} className="settings-version">
              <div className="settings-version__label">{label}</div>
              <div className="settings-version__value settings-mono">{value}</div>
            </div>
          ))}
        </div>
      </section>
    </SettingsCard>
  );
}
