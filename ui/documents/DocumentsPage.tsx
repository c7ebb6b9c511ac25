// The page of one document kind: its list with search and deletion, and the
// editor over it. The kind comes from the path ("/documents" shows quotes).
import { useState } from 'react';
import { useLocation } from 'react-router';
import { Plus } from 'lucide-react';
import { Button, SearchField } from '../kit';
import DocumentEditor from './DocumentEditor';
import { DocumentsTable } from './DocumentsTable';
import { RecurringTab } from './recurring/RecurringTab';
import { TwoWaySwitch } from './recurring/TwoWaySwitch';
import { KIND_WORDS, type DocumentKind } from './types';
import { useDocumentsPage } from './useDocumentsPage';
import './documents.css';

export default function DocumentsPage() {
  const { pathname } = useLocation();
  const kind: DocumentKind = pathname.includes('invoice') ? 'invoice' : 'quote';
  return <KindPage key={kind} kind={kind} />;
}

type Tab = 'list' | 'recurring';
const TABS = [
  { value: 'list', label: 'Listado' },
  { value: 'recurring', label: 'Recurrentes' },
] as const;

function KindPage({ kind }: { kind: DocumentKind }) {
  const words = KIND_WORDS[kind];
  const page = useDocumentsPage(kind);
  const { editor, search } = page;
  const [tab, setTab] = useState<Tab>('list');

  return (
    <div className="doc-list-page">
      <div className="page-header">
        <div>
          <h1 className="page-title">{words.listTitle}</h1>
          <p className="page-subtitle">{words.listSubtitle}</p>
        </div>
        <div className="flex items-center row-3">
          <TwoWaySwitch label="Vista" options={TABS} value={tab} onChange={setTab} />
          <Button onClick={() => page.openNew(tab === 'recurring')}>
            <Plus size={16} aria-hidden="true" />
            <span> Nuevo</span>
          </Button>
        </div>
      </div>
      <div className="doc-list__toolbar">
        <div className="doc-search">
          <SearchField
            placeholder={
              tab === 'recurring' ? 'Buscar plantilla...' : 'Buscar por número, cliente o importe...'
            }
            value={search}
            onChange={page.setSearch}
          />
        </div>
      </div>
      {tab === 'recurring' ? (
        <RecurringTab kind={kind} search={search} onEdit={(model) => page.openModel(model.id)} />
      ) : (
        <DocumentsTable
          rows={page.shownRows}
          failure={page.listFailure}
          onOpen={page.openDocument}
          onDelete={page.remove}
          resetKey={search}
        />
      )}
      {editor && (
        <DocumentEditor
          key={editor.session}
          type={kind}
          initialId={editor.id}
          initialData={editor.initialData}
          isRecurringMode={editor.recurring}
          onClose={page.closeEditor}
        />
      )}
    </div>
  );
}
