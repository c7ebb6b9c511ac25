// The editor's header: back arrow, title, status pill and the actions.
import type { ReactNode } from 'react';
import { ArrowLeft, Copy, Eye, LockOpen, Save, Send } from 'lucide-react';
import { Button } from '../kit';
import { RecurringHeader, type RecurringHeaderState } from './recurring/RecurringHeader';
import { KIND_WORDS, statusPill, type Document, type DocumentKind } from './types';

interface EditorHeaderProps {
  kind: DocumentKind;
  form: Document;
  opened: boolean;
  draft: boolean;
  locked: boolean;
  isVoid: boolean;
  busy: string | null;
  onBack: () => void;
  onIssue: () => void;
  onPreview: () => void;
  onUnlock: () => void;
  onDuplicate: () => void;
  onSave: () => void;
  /** The link to the quote an invoice came from, first of the actions. */
  sourceLink?: ReactNode;
  /** Further actions shown before "Previsualizar" (status actions). */
  extraActions?: ReactNode;
  /** The send buttons, between those actions and "Previsualizar". */
  sendActions?: ReactNode;
  /** The "Documento" / "Recurrente" switch of a new document. */
  modeSwitch?: ReactNode;
  /** In recurring mode the header is the model's own. */
  recurring?: RecurringHeaderState;
}

function titleOf(kind: DocumentKind, form: Document, opened: boolean, draft: boolean): string {
  if (!opened) return `Nuevo ${KIND_WORDS[kind].title}`;
  return draft ? 'Editar Borrador' : `Documento ${form.number}`;
}

export function EditorHeader(props: EditorHeaderProps) {
  const { kind, form, opened, draft, locked, isVoid, busy } = props;
  if (props.recurring)
    return (
      <RecurringHeader kind={kind} {...props.recurring} modeSwitch={props.modeSwitch} onBack={props.onBack} />
    );
  const pill = statusPill(form.status);
  return (
    <header className={`doc-editor__header${isVoid ? ' doc-editor__header--void' : ''}`}>
      <div className="flex items-center row-3">
        <button type="button" className="doc-icon-btn" aria-label="Volver" onClick={props.onBack}>
          <ArrowLeft size={20} aria-hidden="true" />
        </button>
        <h1 className="doc-editor__title">{titleOf(kind, form, opened, draft)}</h1>
        <span className={`doc-pill doc-pill--${pill.color}`} data-testid="status-pill">
          {pill.label}
        </span>
        {props.modeSwitch}
      </div>
      <div className="flex items-center flex-wrap row-2">
        {props.sourceLink}
        {draft && (
          <Button variant="success" onClick={props.onIssue} disabled={busy !== null}>
            <Send size={16} aria-hidden="true" />
            <span>{kind === 'invoice' ? 'Emitir Factura' : 'Enviar Presupuesto'}</span>
          </Button>
        )}
        {props.extraActions}
        {props.sendActions}
        <Button variant="secondary" onClick={props.onPreview}>
          <Eye size={16} aria-hidden="true" />
          <span>Previsualizar</span>
        </Button>
        {locked && !isVoid && (
          <Button variant="secondary" onClick={props.onUnlock} disabled={busy !== null}>
            <LockOpen size={16} aria-hidden="true" />
            <span>Habilitar Edición</span>
          </Button>
        )}
        {(locked || isVoid) && (
          <Button variant="secondary" onClick={props.onDuplicate} disabled={busy !== null}>
            <Copy size={16} aria-hidden="true" />
            <span>Duplicar</span>
          </Button>
        )}
        <Button onClick={props.onSave} disabled={busy !== null}>
          <Save size={16} aria-hidden="true" />
          <span>Guardar</span>
        </Button>
      </div>
    </header>
  );
}
