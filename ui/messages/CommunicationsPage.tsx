import { Inbox, Plus } from 'lucide-react';
import { Button, Card, ReadFailure, SearchField, Select } from '../kit';
import { CommunicationDialog } from './inbox/CommunicationDialog';
import { CommunicationList } from './inbox/CommunicationList';
import type { CommunicationFilters } from './inbox/communications';
import type { CommunicationStatus } from './inbox/inboxMessage';
import { useCommunicationsPage } from './inbox/useCommunicationsPage';
import './messages.css';

const COUNTERS: { status: CommunicationStatus; label: string; tone: string }[] = [
  { status: 'draft', label: 'Borradores', tone: 'gray' },
  { status: 'pending', label: 'Pendientes', tone: 'amber' },
  { status: 'sent', label: 'Enviados', tone: 'green' },
];

/** "Buzón Unificado": e-mails and WhatsApp messages to contacts, handed to the desktop's programs to send. */
export default function CommunicationsPage() {
  const page = useCommunicationsPage();
  const { filters, setFilters } = page;

  return (
    <div className="msg-page">
      <div className="msg-header">
        <div>
          <h1 className="msg-header__title">Buzón Unificado</h1>
          <p className="msg-header__subtitle">Email y WhatsApp en un solo lugar</p>
        </div>
        <Button onClick={page.openNew}>
          <Plus size={18} aria-hidden="true" />
          Nueva Comunicación
        </Button>
      </div>

      <div className="msg-counters">
        {COUNTERS.map(({ status, label, tone }) => {
          const active = filters.status === status;
          return (
            <button
              key={status}
              type="button"
              aria-pressed={active}
              className={`msg-counter msg-counter--${tone}${active ? ' msg-counter--active' : ''}`}
              onClick={() => setFilters((f) => ({ ...f, status: active ? 'all' : status }))}
            >
              <strong>{page.counts ? page.counts[status] : '—'}</strong>
              <span>{label}</span>
            </button>
          );
        })}
      </div>

      <div className="msg-filters">
        <SearchField
          value={filters.search}
          onChange={(search) => setFilters((f) => ({ ...f, search }))}
          placeholder="Buscar por contacto o mensaje..."
        />
        <Select
          aria-label="Canal"
          value={filters.channel}
          onChange={(e) =>
            setFilters((f) => ({ ...f, channel: e.target.value as CommunicationFilters['channel'] }))
          }
          options={[
            { value: 'all', label: 'Todos los canales' },
            { value: 'email', label: '📧 Email' },
            { value: 'whatsapp', label: '💬 WhatsApp' },
          ]}
        />
      </div>

      {page.contactsFailure && <ReadFailure what="los contactos" failure={page.contactsFailure} />}
      <Card noHover>
        {page.failure && <ReadFailure what="las comunicaciones" failure={page.failure} />}
        {page.shown.length > 0 ? (
          <CommunicationList rows={page.shown} actions={page.actions} />
        ) : page.failure ? null : (
          <div className="msg-empty">
            <Inbox size={40} aria-hidden="true" />
            <p className="msg-empty__title">{page.filtering ? 'Sin resultados' : 'Buzón vacío'}</p>
            <p>
              {filters.search ? 'Prueba con otra búsqueda' : 'Crea tu primera comunicación con un cliente'}
            </p>
            {!filters.search && (
              <Button variant="secondary" onClick={page.openNew}>
                Crear comunicación
              </Button>
            )}
          </div>
        )}
      </Card>

      {page.draft && (
        <CommunicationDialog
          draft={page.draft}
          contacts={page.contacts}
          settings={page.settings}
          onClose={page.closeDraft}
          onSave={page.save}
        />
      )}
    </div>
  );
}
