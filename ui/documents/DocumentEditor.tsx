// The full-screen editor of one quote or invoice, opened over the documents list.
import { LoaderCircle } from 'lucide-react';
import { Card } from '../kit';
import CatalogPicker from './CatalogPicker';
import { DetailsCard } from './DetailsCard';
import { EditorHeader } from './EditorHeader';
import { LinesCard } from './LinesCard';
import { NotesCard } from './NotesCard';
import PreviewModal from './PreviewModal';
import { AutomationBox, ModelConfigColumn } from './recurring/RecurringColumns';
import { ModeSwitch } from './recurring/TwoWaySwitch';
import { SendButtons } from './sending/SendButtons';
import { useSendDocument } from './sending/useSendDocument';
import { SourceQuoteLink, StatusButtons } from './status/StatusButtons';
import { StatusDialogs } from './status/StatusDialogs';
import { useStatusFlow } from './status/useStatusFlow';
import TemplatePicker from './TemplatePicker';
import { TotalsPanel } from './TotalsPanel';
import type { DocumentKind } from './types';
import { useDocumentEditor, type DocumentEditorProps } from './useDocumentEditor';
import './documents.css';

type Editor = ReturnType<typeof useDocumentEditor>;
type Model = Editor['recurring']['model'] | null;

function EditorLoading({ id }: { id: string | undefined }) {
  return (
    <div className="doc-editor doc-editor--loading">
      <Card noHover className="doc-loading">
        <LoaderCircle size={32} className="spin text-accent" aria-hidden="true" />
        <p className="font-medium">Cargando documento...</p>
        <p className="text-xs text-faint mono">{id}</p>
      </Card>
    </div>
  );
}

/** The sheet under the header: details, lines, notes and totals, and the stamp of an annulled one. */
function EditorSheet({ kind, editor, model }: { kind: DocumentKind; editor: Editor; model: Model }) {
  const { form, actions, draft, locked, isVoid, items, recurring } = editor;
  return (
    <div className={`doc-editor__page stack-6${isVoid ? ' doc-editor__page--void' : ''}`}>
      {isVoid && <div className="doc-void-stamp">ANULADA / VOID</div>}
      <DetailsCard
        kind={kind}
        form={form}
        clients={editor.clients}
        template={editor.template}
        draft={draft}
        locked={locked}
        isVoid={isVoid}
        onChange={editor.patch}
        onDateValidity={editor.markDate}
        onStatus={actions.changeStatus}
        onPickTemplate={() => editor.openDialog('template')}
        recurring={
          model
            ? {
                details: (
                  <ModelConfigColumn
                    model={model}
                    onChange={recurring.patchModel}
                    onDateValidity={(readable) => editor.markDate('nextRun', readable)}
                  />
                ),
                automation: <AutomationBox kind={kind} model={model} onChange={recurring.patchModel} />,
              }
            : undefined
        }
      />
      <LinesCard
        lines={form.lines}
        items={items}
        locked={locked}
        onChange={editor.changeLine}
        onValidity={editor.markAmount}
        onRemove={editor.removeLine}
        onAddEmpty={editor.addEmptyLine}
        onOpenCatalog={() => editor.openDialog('catalog')}
      />
      <div className="doc-editor__bottom">
        <NotesCard
          form={form}
          publicReadOnly={locked && !isVoid}
          onChange={editor.patch}
          recurring={recurring.on}
        />
        <TotalsPanel kind={kind} form={form} draft={draft} />
      </div>
    </div>
  );
}

/** The template and catalogue pickers and the preview, each open when the editor says. */
function EditorPickers({ editor }: { editor: Editor }) {
  const { form, templates, items } = editor;
  return (
    <>
      <TemplatePicker
        isOpen={editor.dialog === 'template'}
        onClose={editor.closeDialog}
        templates={templates}
        currentId={form.templateId}
        onSelect={(templateId) => editor.patch({ templateId })}
      />
      <CatalogPicker
        isOpen={editor.dialog === 'catalog'}
        onClose={editor.closeDialog}
        items={items}
        onSelect={editor.pickItem}
      />
      <PreviewModal
        isOpen={editor.dialog === 'preview'}
        onClose={editor.closeDialog}
        doc={form}
        client={editor.client}
        settings={editor.settings}
        template={editor.template ?? null}
      />
    </>
  );
}

export default function DocumentEditor(props: DocumentEditorProps) {
  const { type: kind, initialId, onClose } = props;
  const editor = useDocumentEditor(props);
  const { form, actions, draft, locked, isVoid, recurring } = editor;
  const flow = useStatusFlow({
    kind,
    form,
    patch: editor.patch,
    run: actions.run,
    hasSettings: editor.settings !== null,
    loading: editor.loading,
  });
  const send = useSendDocument({ kind, form, clients: editor.clients, onClose, run: actions.run });
  const model = recurring.on ? recurring.model : null;
  // A new document may turn into a recurring model and back; a stored one stays what it is.
  const modeSwitch =
    initialId === undefined ? <ModeSwitch recurring={recurring.on} onChange={recurring.setOn} /> : null;

  if (editor.loading) return <EditorLoading id={initialId} />;

  return (
    <div className="doc-editor" data-testid="document-editor">
      <EditorHeader
        kind={kind}
        form={form}
        opened={initialId !== undefined}
        draft={draft}
        locked={locked}
        isVoid={isVoid}
        busy={actions.busy}
        onBack={onClose}
        onIssue={actions.issue}
        onPreview={() => editor.openDialog('preview')}
        onUnlock={actions.unlock}
        onDuplicate={actions.duplicate}
        onSave={actions.save}
        sourceLink={<SourceQuoteLink number={flow.source.number} onOpen={flow.source.open} />}
        extraActions={
          <StatusButtons kind={kind} status={form.status} busy={actions.busy !== null} flow={flow} />
        }
        sendActions={<SendButtons disabled={actions.busy !== null} onSend={send} />}
        modeSwitch={modeSwitch}
        recurring={
          model
            ? { active: model.active, busy: recurring.busy !== null, onSave: editor.saveModel }
            : undefined
        }
      />
      <EditorSheet kind={kind} editor={editor} model={model} />
      <EditorPickers editor={editor} />
      <StatusDialogs kind={kind} form={form} flow={flow} busy={actions.busy !== null} />
    </div>
  );
}
