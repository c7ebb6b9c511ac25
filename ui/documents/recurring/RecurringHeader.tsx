// The editor's header in recurring mode: title, automation pill, the mode
// switch of a new model, and "Guardar Plantilla" as the only action.
import type { ReactNode } from 'react';
import { ArrowLeft, Save } from 'lucide-react';
import { Button } from '../../kit';
import { KIND_WORDS, type DocumentKind } from '../types';

/** What the header shows of the model being edited. */
export interface RecurringHeaderState {
  active: boolean;
  busy: boolean;
  onSave: () => void;
}

interface RecurringHeaderProps extends RecurringHeaderState {
  kind: DocumentKind;
  /** The "Documento" / "Recurrente" switch, shown for a new model. */
  modeSwitch?: ReactNode;
  onBack: () => void;
}

export function RecurringHeader({ kind, active, busy, modeSwitch, onBack, onSave }: RecurringHeaderProps) {
  return (
    <header className="doc-editor__header">
      <div className="flex items-center row-3">
        <button type="button" className="doc-icon-btn" aria-label="Volver" onClick={onBack}>
          <ArrowLeft size={20} aria-hidden="true" />
        </button>
        <h1 className="doc-editor__title">{`Plantilla Recurrente: ${KIND_WORDS[kind].title}`}</h1>
        <span className={`doc-pill doc-pill--${active ? 'purple' : 'gray'}`} data-testid="automation-pill">
          {active ? 'Automatización Activa' : 'Pausada'}
        </span>
        {modeSwitch}
      </div>
      <div className="flex items-center flex-wrap row-2">
        <Button onClick={onSave} disabled={busy}>
          <Save size={16} aria-hidden="true" />
          <span>Guardar Plantilla</span>
        </Button>
      </div>
    </header>
  );
}
