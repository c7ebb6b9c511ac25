import { useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate, useParams } from 'react-router';
import { contactsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { searchAnswer, showToast } from '../kit';
import { documentService } from './documentService';
import type { InitialData } from './editorForm';
import { buildRows, searchRows, type RowSearch } from './listSearch';
import type { DocumentKind, DocumentLine, ListedDocument } from './types';
import { useDocumentList } from './useDocumentList';

interface EditorState {
  /** Bumped at every opening so the editor starts afresh. */
  session: number;
  id?: string;
  initialData?: InitialData;
  /** The editor opens on a recurring model (a new one without `id`). */
  recurring?: boolean;
}

interface NavigationState {
  openId?: string;
  createWithItems?: DocumentLine[];
}

/** The editor over the list: opened by the path's id, by a navigation state or by "Nuevo". */
function useEditorOpening(kind: DocumentKind) {
  const location = useLocation();
  const navigate = useNavigate();
  const { id: pathId } = useParams();
  const sessions = useRef(0);
  const open = (state: Omit<EditorState, 'session'>): EditorState => ({
    ...state,
    session: ++sessions.current,
  });
  const [editor, setEditor] = useState<EditorState | null>(() => (pathId ? open({ id: pathId }) : null));

  // The path's id opens the editor; losing it (back to the bare path) closes it.
  const previousPathId = useRef(pathId);
  useEffect(() => {
    const before = previousPathId.current;
    previousPathId.current = pathId;
    if (pathId && pathId !== before) setEditor(open({ id: pathId }));
    const state = location.state as NavigationState | null;
    if (!pathId && before && !state?.createWithItems) setEditor(null);
  }, [pathId]);

  // A navigation state opens the editor once; the entry is then replaced without it.
  useEffect(() => {
    const state = location.state as NavigationState | null;
    if (!state) return;
    if (state.createWithItems) {
      setEditor(open({ initialData: { lines: state.createWithItems } }));
    } else if (state.openId) {
      setEditor(open({ id: state.openId }));
    } else {
      return;
    }
    navigate(location.pathname, { replace: true, state: null });
  }, [location.state]);

  return {
    editor,
    openNew: (recurring = false) => setEditor(open(recurring ? { recurring } : {})),
    openModel: (id: string) => setEditor(open({ id, recurring: true })),
    openDocument: (doc: ListedDocument) => navigate(`/${kind}s/${doc.id}`),
    closeEditor: () => {
      setEditor(null);
      navigate(`/${kind}s`);
    },
  };
}

/** The list's rows for the search text (undefined while they cannot be shown yet) and a failed read's text. */
function useShownRows(kind: DocumentKind, search: string) {
  const { docs, complete, failure } = useDocumentList(kind);
  const contacts = useQuery(() => contactsApi.all(), [], ['contacts']);
  // Rows wait for the client names, so a row never shows "Sin asignar" first.
  const rows = useMemo(() => {
    if (docs === undefined || contacts === undefined) return undefined;
    const names = new Map(contacts.map((c) => [c.id, c.name]));
    return buildRows(docs, names);
  }, [docs, contacts]);
  // A search looks through every document: until the whole list is there it
  // has no answer yet. Each answer is kept for the next keystroke to narrow.
  const lastSearch = useRef<RowSearch | undefined>(undefined);
  const shown = useMemo(() => {
    if (!rows) return undefined;
    const answer = (text: string) => (lastSearch.current = searchRows(rows, text, lastSearch.current)).kept;
    return searchAnswer(answer, search, complete);
  }, [rows, complete, search]);
  return { shown, failure };
}

/** The state of one kind's documents page: the editor over it, the search and the rows, and deletion. */
export function useDocumentsPage(kind: DocumentKind) {
  const opening = useEditorOpening(kind);
  const [search, setSearch] = useState('');
  const { shown: shownRows, failure: listFailure } = useShownRows(kind, search);

  const remove = async (doc: ListedDocument) => {
    if (!window.confirm('¿Eliminar?')) return;
    try {
      await documentService(kind).delete(doc.id);
      showToast('Eliminado correctamente');
    } catch (e) {
      console.error('[Brenvaldo] delete failed:', e);
      showToast('Error al eliminar', 'error');
    }
  };

  return { ...opening, search, setSearch, shownRows, listFailure, remove };
}
