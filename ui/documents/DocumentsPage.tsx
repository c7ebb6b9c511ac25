// The page of one document kind: its list with search and deletion, and the
// editor over it. The kind comes from the path ("/documents" shows quotes).
import { useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate, useParams } from 'react-router';
import { Plus, Search } from 'lucide-react';
import { contactsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { Button, showToast } from '../kit';
import type { Contact } from '../contacts';
import DocumentEditor from './DocumentEditor';
import { documentService } from './documentService';
import { DocumentsTable } from './DocumentsTable';
import type { InitialData } from './editorForm';
import { buildRows, filterRows } from './listSearch';
import { KIND_WORDS, type Document, type DocumentKind, type DocumentLine } from './types';
import { useDocumentList } from './useDocumentList';
import './documents.css';

interface EditorState {
  /** Bumped at every opening so the editor starts afresh. */
  session: number;
  id?: string;
  initialData?: InitialData;
}

interface NavigationState {
  openId?: string;
  createWithItems?: DocumentLine[];
}

export default function DocumentsPage() {
  const { pathname } = useLocation();
  const kind: DocumentKind = pathname.includes('invoice') ? 'invoice' : 'quote';
  return <KindPage key={kind} kind={kind} />;
}

function KindPage({ kind }: { kind: DocumentKind }) {
  const location = useLocation();
  const navigate = useNavigate();
  const { id: pathId } = useParams();
  const listPath = `/${kind}s`;
  const words = KIND_WORDS[kind];
  const sessions = useRef(0);
  const open = (state: Omit<EditorState, 'session'>): EditorState => ({
    ...state,
    session: ++sessions.current,
  });
  const [editor, setEditor] = useState<EditorState | null>(() => (pathId ? open({ id: pathId }) : null));
  const [search, setSearch] = useState('');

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

  const { docs, complete } = useDocumentList(kind);
  const contacts = useQuery(() => contactsApi.all<Contact>(), [], ['contacts']);
  // Rows wait for the client names, so a row never shows "Sin asignar" first.
  const rows = useMemo(() => {
    if (docs === undefined || contacts === undefined) return undefined;
    const names = new Map(contacts.map((c) => [c.id, c.name]));
    return buildRows(docs, names);
  }, [docs, contacts]);
  // A search looks through every document: until the whole list is there it has no answer yet.
  const shownRows = useMemo(
    () => (rows && (complete || search === '') ? filterRows(rows, search) : undefined),
    [rows, complete, search],
  );

  const closeEditor = () => {
    setEditor(null);
    navigate(listPath);
  };

  const remove = async (doc: Document) => {
    if (!window.confirm('¿Eliminar?')) return;
    try {
      await documentService(kind).delete(doc.id);
      showToast('Eliminado correctamente');
    } catch (e) {
      console.error('[Brenvaldo] delete failed:', e);
      showToast('Error al eliminar', 'error');
    }
  };

  return (
    <div className="doc-list-page">
      <div className="page-header">
        <div>
          <h1 className="page-title">{words.listTitle}</h1>
          <p className="page-subtitle">{words.listSubtitle}</p>
        </div>
        <Button onClick={() => setEditor(open({}))}>
          <Plus size={16} aria-hidden="true" />
          <span> Nuevo</span>
        </Button>
      </div>
      <div className="doc-list__toolbar">
        <div className="doc-search">
          <Search size={16} aria-hidden="true" />
          <input
            type="search"
            placeholder="Buscar por número, cliente o importe..."
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </div>
      </div>
      <DocumentsTable
        rows={shownRows}
        onOpen={(doc) => navigate(`/${kind}s/${doc.id}`)}
        onDelete={remove}
        resetKey={search}
      />
      {editor && (
        <DocumentEditor
          key={editor.session}
          type={kind}
          initialId={editor.id}
          initialData={editor.initialData}
          onClose={closeEditor}
        />
      )}
    </div>
  );
}
