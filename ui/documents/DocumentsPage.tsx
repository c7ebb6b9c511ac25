// The page of one document kind: its list with search and deletion, and the
// editor over it. The kind comes from the path ("/documents" shows quotes).
import { useLocation } from 'react-router';
import { Plus, Search } from 'lucide-react';
import { Button } from '../kit';
import DocumentEditor from './DocumentEditor';
import { DocumentsTable } from './DocumentsTable';
import { KIND_WORDS, type DocumentKind } from './types';
import { useDocumentsPage } from './useDocumentsPage';
import './documents.css';

export default function DocumentsPage() {
  const { pathname } = useLocation();
  const kind: DocumentKind = pathname.includes('invoice') ? 'invoice' : 'quote';
  return <KindPage key={kind} kind={kind} />;
}

function KindPage({ kind }: { kind: DocumentKind }) {
  const words = KIND_WORDS[kind];
  const page = useDocumentsPage(kind);
  const { editor, search } = page;

  return (
    <div className="doc-list-page">
      <div className="page-header">
        <div>
          <h1 className="page-title">{words.listTitle}</h1>
          <p className="page-subtitle">{words.listSubtitle}</p>
        </div>
        <Button onClick={page.openNew}>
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
            onChange={(e) => page.setSearch(e.target.value)}
          />
        </div>
      </div>
      <DocumentsTable
        rows={page.shownRows}
        onOpen={page.openDocument}
        onDelete={page.remove}
        resetKey={search}
      />
      {editor && (
        <DocumentEditor
          key={editor.session}
          type={kind}
          initialId={editor.id}
          initialData={editor.initialData}
          onClose={page.closeEditor}
        />
      )}
    </div>
  );
}
