import { useState } from 'react';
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
import { useRecurringEditor } from './recurring/useRecurringEditor';
import { UNREADABLE_AMOUNT, UNREADABLE_DATE, useDocumentActions } from './useDocumentActions';
import { useEditorLists } from './useEditorLists';
import { useEditorSetup } from './useEditorSetup';
import type { Document, DocumentKind } from './types';

export interface DocumentEditorProps {
  type: DocumentKind;
  initialId?: string;
  initialData?: InitialData;
  /** Open on a recurring model (a new one without `initialId`). */
  isRecurringMode?: boolean;
  onClose: () => void;
}

type Dialog = 'template' | 'catalog' | 'preview' | null;

/** The set with `key` in it or out of it; the same set when nothing changes. */
function marked(set: ReadonlySet<string>, key: string, on: boolean): ReadonlySet<string> {
  if (set.has(key) === on) return set;
  const next = new Set(set);
  if (on) next.add(key);
  else next.delete(key);
  return next;
}

/**
 * The state of the document editor: the lists it offers, the form being
 * edited, what the document's status allows, the open dialog, and the
 * changes of fields and lines.
 */
export function useDocumentEditor({
  type: kind,
  initialId,
  initialData,
  isRecurringMode = false,
  onClose,
}: DocumentEditorProps) {
  const lists = useEditorLists(kind);
  const clients = lists.clients ?? [];
  const templates = lists.kindTemplates ?? [];
  const items = lists.items ?? [];
  const settings = (lists.settingsList ?? [])[0] ?? null;
  const recurring = useRecurringEditor({ kind, isRecurringMode, onClose });
  const { form, setForm, loading } = useEditorSetup({
    kind,
    initialId,
    initialData,
    kindTemplates: lists.kindTemplates,
    settingsList: lists.settingsList,
    onMissing: onClose,
    loadStored: isRecurringMode ? recurring.loadStored : undefined,
  });
  // Amount fields whose text is no number, as "<line id>:<field>".
  const [unreadable, setUnreadable] = useState<ReadonlySet<string>>(new Set());
  const liveLines = new Set(form.lines.map((l) => l.id));
  const hasUnreadableAmount = [...unreadable].some((key) =>
    liveLines.has(key.slice(0, key.lastIndexOf(':'))),
  );
  // Date fields whose text names no day, by field name.
  const [unreadableDates, setUnreadableDates] = useState<ReadonlySet<string>>(new Set());
  const unreadableText = hasUnreadableAmount
    ? UNREADABLE_AMOUNT
    : unreadableDates.size > 0
      ? UNREADABLE_DATE
      : null;
  const actions = useDocumentActions({
    kind,
    form,
    setForm,
    hasSettings: settings !== null,
    unreadable: unreadableText,
    onClose,
  });
  const [dialog, setDialog] = useState<Dialog>(null);

  const draft = form.status === 'draft';
  const isVoid = form.status === 'void';
  const lineDefaults: LineDefaults = {
    template: templates.find((t) => t.id === form.templateId),
    settings,
  };

  return {
    clients,
    templates,
    items,
    settings,
    form,
    loading,
    actions,
    dialog,
    openDialog: (which: Exclude<Dialog, null>) => setDialog(which),
    closeDialog: () => setDialog(null),
    draft,
    isVoid,
    // A recurring model is never locked.
    locked: (!draft && !recurring.on) || isVoid,
    recurring,
    saveModel: () => recurring.save(form, unreadableText),
    template: currentTemplate(templates, form.templateId),
    client: clients.find((c) => c.id === form.contactId) ?? null,
    patch: (changes: Partial<Document>) => setForm((f) => ({ ...f, ...changes })),
    changeLine: (index: number, field: LineField, value: string | number) =>
      setForm((f) => changeLine(f, index, field, value, items)),
    markAmount: (lineId: string, field: LineField, readable: boolean) =>
      setUnreadable((prev) => marked(prev, `${lineId}:${field}`, !readable)),
    markDate: (field: string, readable: boolean) =>
      setUnreadableDates((prev) => marked(prev, field, !readable)),
    removeLine: (index: number) => setForm((f) => removeLine(f, index)),
    addEmptyLine: () => setForm((f) => appendLine(f, emptyLine(lineDefaults))),
    pickItem: (item: EditorItem) => {
      setForm((f) => appendLine(f, catalogLine(item, lineDefaults)));
      setDialog(null);
    },
  };
}
