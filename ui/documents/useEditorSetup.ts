// Sets the form up once: a stored document loaded by its id, or a new one
// from the kind's default template and the opener's start values.
import { useEffect, useRef, useState } from 'react';
import { showToast } from '../kit';
import { documentService } from './documentService';
import {
  blankForm,
  newDocument,
  openedDocument,
  withLines,
  type EditorTemplate,
  type InitialData,
} from './editorForm';
import type { Document, DocumentKind } from './types';

interface SetupInput {
  kind: DocumentKind;
  initialId?: string;
  initialData?: InitialData;
  kindTemplates: EditorTemplate[] | undefined;
  settingsList: unknown[] | undefined;
  onMissing: () => void;
  /** Reads the record to open in place of a stored document (a recurring model opens this way). */
  loadStored?: (id: string) => Promise<Document | null>;
}

export function useEditorSetup({
  kind,
  initialId,
  initialData,
  kindTemplates,
  settingsList,
  onMissing,
  loadStored,
}: SetupInput) {
  const [form, setForm] = useState<Document>(blankForm);
  // Also set while a new document waits for its set-up, so nothing typed
  // before it can be overwritten by it.
  const [loading, setLoading] = useState(true);
  const done = useRef(false);

  const listsRead = settingsList !== undefined && (initialId !== undefined || kindTemplates !== undefined);

  useEffect(() => {
    if (!listsRead || done.current) return;
    done.current = true;
    if (initialId === undefined) {
      setForm(newDocument(kindTemplates ?? [], initialData));
      setLoading(false);
      return;
    }
    void (async () => {
      const stored = loadStored ? await loadStored(initialId) : await documentService(kind).get(initialId);
      if (!stored) {
        // Nothing to edit: a form for a missing record could never be saved.
        showToast('El documento no existe o no se pudo abrir', 'error');
        onMissing();
        return;
      }
      // A recurring model stores no totals: its form takes those of its lines.
      setForm(
        loadStored
          ? withLines(stored, Array.isArray(stored.lines) ? stored.lines : [])
          : openedDocument(stored),
      );
      setLoading(false);
    })();
  }, [listsRead]);

  return { form, setForm, loading };
}
