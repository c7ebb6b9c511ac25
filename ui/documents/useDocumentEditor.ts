import { useCallback, useLayoutEffect, useRef, useState } from 'react';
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
import type { Document, DocumentKind, DocumentLine } from './types';

export interface DocumentEditorProps {
  type: DocumentKind;
  initialId?: string;
  initialData?: InitialData;
  /** Open on a recurring model (a new one without `initialId`). */
  isRecurringMode?: boolean;
  onClose: () => void;
}

type Dialog = 'template' | 'catalog' | 'preview' | null;

// One empty list for every list not read yet, so an unread list stays the same list.
const NONE: never[] = [];

/** The set with `key` in it or out of it; the same set when nothing changes. */
function marked(set: ReadonlySet<string>, key: string, on: boolean): ReadonlySet<string> {
  if (set.has(key) === on) return set;
  const next = new Set(set);
  if (on) next.add(key);
  else next.delete(key);
  return next;
}

/** Whether a field marked unreadable ("<line id>:<field>") belongs to a line still in the form. */
function unreadableAmongLines(unreadable: ReadonlySet<string>, lines: readonly DocumentLine[]): boolean {
  const live = new Set(lines.map((l) => l.id));
  return [...unreadable].some((key) => live.has(key.slice(0, key.lastIndexOf(':'))));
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
  const clients = lists.clients ?? NONE;
  const templates = lists.kindTemplates ?? NONE;
  const items = lists.items ?? NONE;
  const settings = (lists.settingsList ?? NONE)[0] ?? null;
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
  const hasUnreadableAmount = unreadable.size > 0 && unreadableAmongLines(unreadable, form.lines);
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

  // The line handlers stay the same from one key to the next, so the rows of
  // the lines not edited are not drawn again; a description's catalogue match
  // reads the items as they are when the key is typed.
  const itemsNow = useRef(items);
  useLayoutEffect(() => {
    itemsNow.current = items;
  }, [items]);
  const lineChanged = useCallback(
    (index: number, field: LineField, value: string | number) =>
      setForm((f) => changeLine(f, index, field, value, itemsNow.current)),
    [setForm],
  );
  const lineRemoved = useCallback((index: number) => setForm((f) => removeLine(f, index)), [setForm]);
  const amountMarked = useCallback(
    (lineId: string, field: LineField, readable: boolean) =>
      setUnreadable((prev) => marked(prev, `${lineId}:${field}`, !readable)),
    [],
  );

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
    changeLine: lineChanged,
    markAmount: amountMarked,
    markDate: (field: string, readable: boolean) =>
      setUnreadableDates((prev) => marked(prev, field, !readable)),
    removeLine: lineRemoved,
    addEmptyLine: () => setForm((f) => appendLine(f, emptyLine(lineDefaults))),
    pickItem: (item: EditorItem) => {
      setForm((f) => appendLine(f, catalogLine(item, lineDefaults)));
      setDialog(null);
    },
  };
}
