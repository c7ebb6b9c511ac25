// The full-screen editor of one quote or invoice, opened over the documents list.
import { useState } from 'react';
import { LoaderCircle } from 'lucide-react';
import { Card } from '../kit';
import CatalogPicker from './CatalogPicker';
import { DetailsCard } from './DetailsCard';
import { EditorHeader } from './EditorHeader';
import {
  appendLine,
  changeLine,
  currentTemplate,
  removeLine,
  type EditorItem,
  type InitialData,
  type LineField,
} from './editorForm';
import { catalogLine, emptyLine, type LineDefaults } from './lines';
import { LinesCard } from './LinesCard';
import { NotesCard } from './NotesCard';
import PreviewModal from './PreviewModal';
import TemplatePicker from './TemplatePicker';
import { TotalsPanel } from './TotalsPanel';
import { useDocumentActions } from './useDocumentActions';
import { useEditorLists } from './useEditorLists';
import { useEditorSetup } from './useEditorSetup';
import type { Document, DocumentKind } from './types';
import './documents.css';

export interface DocumentEditorProps {
  type: DocumentKind;
  initialId?: string;
  initialData?: InitialData;
  onClose: () => void;
}

type Dialog = 'template' | 'catalog' | 'preview' | null;

export default function DocumentEditor({ type: kind, initialId, initialData, onClose }: DocumentEditorProps) {
  const lists = useEditorLists(kind);
  const clients = lists.clients ?? [];
  const templates = lists.kindTemplates ?? [];
  const items = lists.items ?? [];
  const settings = (lists.settingsList ?? [])[0] ?? null;
  const { form, setForm, loading } = useEditorSetup({
    kind,
    initialId,
    initialData,
    kindTemplates: lists.kindTemplates,
    settingsList: lists.settingsList,
    onMissing: onClose,
  });
  const actions = useDocumentActions({ kind, form, setForm, hasSettings: settings !== null, onClose });
  const [dialog, setDialog] = useState<Dialog>(null);

  const draft = form.status === 'draft';
  const isVoid = form.status === 'void';
  const locked = !draft || isVoid;
  const template = currentTemplate(templates, form.templateId);
  const lineDefaults: LineDefaults = {
    template: templates.find((t) => t.id === form.templateId),
    settings,
  };

  const patch = (changes: Partial<Document>) => setForm((f) => ({ ...f, ...changes }));
  const onLineChange = (index: number, field: LineField, value: string | number) =>
    setForm((f) => changeLine(f, index, field, value, items));
  const onPickItem = (item: EditorItem) => {
    setForm((f) => appendLine(f, catalogLine(item, lineDefaults)));
    setDialog(null);
  };

  if (loading) {
    return (
      <div className="doc-editor doc-editor--loading">
        <Card noHover className="doc-loading">
          <LoaderCircle size={32} className="spin text-accent" aria-hidden="true" />
          <p className="font-medium">Cargando documento...</p>
          <p className="text-xs text-faint mono">{initialId}</p>
        </Card>
      </div>
    );
  }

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
        onPreview={() => setDialog('preview')}
        onUnlock={actions.unlock}
        onDuplicate={actions.duplicate}
        onSave={actions.save}
      />
      <div className={`doc-editor__page stack-6${isVoid ? ' doc-editor__page--void' : ''}`}>
        {isVoid && <div className="doc-void-stamp">ANULADA / VOID</div>}
        <DetailsCard
          kind={kind}
          form={form}
          clients={clients}
          template={template}
          draft={draft}
          locked={locked}
          isVoid={isVoid}
          onChange={patch}
          onStatus={actions.changeStatus}
          onPickTemplate={() => setDialog('template')}
        />
        <LinesCard
          lines={form.lines}
          items={items}
          locked={locked}
          onChange={onLineChange}
          onRemove={(index) => setForm((f) => removeLine(f, index))}
          onAddEmpty={() => setForm((f) => appendLine(f, emptyLine(lineDefaults)))}
          onOpenCatalog={() => setDialog('catalog')}
        />
        <div className="doc-editor__bottom">
          <NotesCard form={form} publicReadOnly={locked && !isVoid} onChange={patch} />
          <TotalsPanel kind={kind} form={form} draft={draft} />
        </div>
      </div>
      <TemplatePicker
        isOpen={dialog === 'template'}
        onClose={() => setDialog(null)}
        templates={templates}
        currentId={form.templateId}
        onSelect={(templateId) => patch({ templateId })}
      />
      <CatalogPicker
        isOpen={dialog === 'catalog'}
        onClose={() => setDialog(null)}
        items={items}
        onSelect={onPickItem}
      />
      <PreviewModal
        isOpen={dialog === 'preview'}
        onClose={() => setDialog(null)}
        doc={form}
        client={clients.find((c) => c.id === form.contactId) ?? null}
        settings={settings}
        template={template ?? null}
      />
    </div>
  );
}
