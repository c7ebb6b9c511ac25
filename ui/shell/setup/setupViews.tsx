// What the set-up screen shows in each of its states.
import { AlertCircle, CheckCircle, Database, FolderOpen, HardDrive, Loader2 } from 'lucide-react';
import { Button } from '../../kit';
import LogoBadge from '../LogoBadge';
import type { SetupError } from './setupMessages';

export function StatusView({ text, dbPath }: { text: string; dbPath?: string }) {
  return (
    <div className="status-page">
      <LogoBadge />
      <div className="status-page__line" role="status">
        <Loader2 size={18} className="spin" aria-hidden="true" />
        {text}
      </div>
      {dbPath && <div className="status-page__path mono truncate selectable">{dbPath}</div>}
    </div>
  );
}

export function SelectView({ onPick, onDocuments }: { onPick: () => void; onDocuments: () => void }) {
  return (
    <div className="setup-page">
      <div className="setup-card">
        <div className="setup-card__head">
          <LogoBadge large />
          <h1 className="setup-card__title">Brenvaldo Ostrel</h1>
          <p className="setup-card__subtitle">Configuración inicial — elige dónde guardar tus datos</p>
        </div>
        <div className="setup-info">
          <Database size={20} aria-hidden="true" />
          <div>
            <p className="setup-info__heading">Datos locales, sin internet</p>
            <p className="setup-info__text">
              Brenvaldo crea <strong className="mono">BrenvaldoData/brenvaldo.sqlite</strong> en la carpeta
              que elijas. Muévela a Dropbox o iCloud para copias automáticas.
            </p>
          </div>
        </div>
        <button type="button" className="setup-choice setup-choice--primary" onClick={onPick}>
          <FolderOpen size={24} aria-hidden="true" />
          <span>
            <span className="setup-choice__label">Elegir carpeta</span>
            <span className="setup-choice__hint">Selecciona dónde guardar los datos</span>
          </span>
        </button>
        <button type="button" className="setup-choice setup-choice--secondary" onClick={onDocuments}>
          <HardDrive size={24} aria-hidden="true" />
          <span>
            <span className="setup-choice__label">Usar carpeta Documentos</span>
            <span className="setup-choice__hint">Ubicación estándar del sistema</span>
          </span>
        </button>
        <p className="setup-footer">Brenvaldo Ostrel · datos locales · sin servidores · sin internet</p>
      </div>
    </div>
  );
}

export function ErrorView({ error, onChooseAnother }: { error: SetupError; onChooseAnother: () => void }) {
  const { title, detail, inUse } = error;
  return (
    <div className="setup-page">
      <div className="setup-card" role="alert">
        <div className="setup-card__head">
          <div className="setup-error__icon">
            <AlertCircle size={32} aria-hidden="true" />
          </div>
          <h1 className="setup-error__title">{title}</h1>
        </div>
        {detail && <pre className="setup-error__detail selectable">{detail}</pre>}
        {inUse ? (
          <p className="setup-error__hint">
            Esta carpeta está abierta en otra ventana de Brenvaldo Ostrel. Cierra esa ventana y vuelve a
            elegir la carpeta.
          </p>
        ) : (
          <p className="setup-error__hint">
            Carpetas válidas: <strong>Documentos, Escritorio, Dropbox, iCloud Drive</strong> o cualquier
            subcarpeta de tu carpeta de usuario.
          </p>
        )}
        <Button className="w-full" onClick={onChooseAnother}>
          Elegir otra carpeta
        </Button>
      </div>
    </div>
  );
}

export interface ReadyViewProps {
  dbPath: string;
  recovered: boolean;
  recoverySource: string | null;
  onContinue?: () => void;
}

export function ReadyView({ dbPath, recovered, recoverySource, onContinue }: ReadyViewProps) {
  return (
    <div className="setup-page">
      <div className="setup-card">
        <div className="setup-card__head">
          <div className="setup-ready__icon">
            <CheckCircle size={32} aria-hidden="true" />
          </div>
          <h1 className="setup-error__title">Base de datos lista</h1>
          <div className="status-page__path mono selectable">{dbPath}</div>
        </div>
        {recovered && (
          <div className="setup-recovery" role="alert">
            <p className="setup-recovery__heading">⚠️ Recuperación automática</p>
            <p>
              Se detectó corrupción en la base de datos y se restauró automáticamente desde el backup más
              reciente.
            </p>
            {recoverySource && <p className="setup-recovery__source mono selectable">{recoverySource}</p>}
          </div>
        )}
        {onContinue && (
          <Button className="w-full mt-4" onClick={onContinue}>
            Continuar
          </Button>
        )}
      </div>
    </div>
  );
}
