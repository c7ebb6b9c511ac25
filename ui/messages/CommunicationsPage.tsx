import {
  CheckCircle,
  Clock,
  Edit2,
  ExternalLink,
  Inbox,
  Mail,
  MessageCircle,
  Plus,
  Trash2,
} from 'lucide-react';
import { useMemo, useState } from 'react';
import { communicationsApi, contactsApi, settingsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { Badge, Button, Card, IconButton, SearchField, Select, showToast } from '../kit';
import { CommunicationDialog, type CommunicationDraft } from './CommunicationDialog';
import {
  countByStatus,
  filterCommunications,
  formatCommunicationDate,
  newestFirst,
  openAction,
  type Communication,
  type CommunicationFilters,
  type InboxContact,
  type InboxSettings,
} from './communications';
import { communicationStatusBadge, type CommunicationStatus } from './inboxMessage';
import './messages.css';

const COUNTERS: { status: CommunicationStatus; label: string; tone: string }[] = [
  { status: 'draft', label: 'Borradores', tone: 'gray' },
  { status: 'pending', label: 'Pendientes', tone: 'amber' },
  { status: 'sent', label: 'Enviados', tone: 'green' },
];

function newDraft(): CommunicationDraft {
  return {
    isNew: true,
    record: { id: '', type: 'email', subject: '', content: '', status: 'draft', contactId: '', date: 0 },
  };
}

/** "Buzón Unificado": e-mails and WhatsApp messages to contacts, handed to the desktop's programs to send. */
export default function CommunicationsPage() {
  const settings = useQuery(() => settingsApi.get<InboxSettings>(), [], ['settings']);
  const contacts = useQuery(() => contactsApi.all<InboxContact>(), [], ['contacts']);
  const communications = useQuery(() => communicationsApi.all<Communication>(), [], ['communications']);
  const [filters, setFilters] = useState<CommunicationFilters>({ search: '', channel: 'all', status: 'all' });
  const [draft, setDraft] = useState<CommunicationDraft | null>(null);

  const contactList = contacts ?? [];
  const contactsById = useMemo(() => new Map(contactList.map((c) => [c.id, c])), [contactList]);
  const all = useMemo(() => newestFirst(communications ?? []), [communications]);
  const shown = filterCommunications(all, contactsById, filters);
  const counts = countByStatus(all);
  const filtering = filters.search !== '' || filters.channel !== 'all' || filters.status !== 'all';

  async function save(record: Communication) {
    if (!record.contactId || !record.content) {
      showToast('Selecciona un contacto y escribe el mensaje', 'error');
      return;
    }
    const isNew = draft?.isNew ?? true;
    try {
      if (isNew) {
        await communicationsApi.add({ ...record, id: newId(), status: 'draft', date: Date.now() });
      } else {
        await communicationsApi.update(record.id, record);
      }
    } catch (e) {
      console.error('[inbox] save failed:', e);
      showToast('Error al guardar', 'error');
      return;
    }
    showToast(isNew ? 'Borrador creado' : 'Borrador actualizado', 'success');
    setDraft(null);
  }

  async function setStatus(
    c: Communication,
    status: CommunicationStatus,
    message: string,
    type: 'success' | 'info',
  ) {
    try {
      await communicationsApi.update(c.id, { status });
    } catch (e) {
      console.error('[inbox] status change failed:', e);
      showToast('Error al actualizar el estado', 'error');
      return;
    }
    showToast(message, type);
  }

  function openInApp(c: Communication) {
    const action = openAction(c, contactsById.get(c.contactId), settings);
    if (!action) return;
    if (action.kind === 'error') {
      showToast(action.message, 'error');
      return;
    }
    // Opened before any await, while the click still counts as the user's own.
    if (action.kind === 'mail') window.location.href = action.url;
    else window.open(action.url, '_blank');
    void setStatus(c, 'pending', 'Abre la app y confirma el envío', 'info');
  }

  async function remove(c: Communication) {
    if (!window.confirm('¿Eliminar este registro?')) return;
    try {
      await communicationsApi.delete(c.id);
    } catch (e) {
      console.error('[inbox] delete failed:', e);
      showToast('Error al eliminar', 'error');
    }
  }

  return (
    <div className="msg-page">
      <div className="msg-header">
        <div>
          <h1 className="msg-header__title">Buzón Unificado</h1>
          <p className="msg-header__subtitle">Email y WhatsApp en un solo lugar</p>
        </div>
        <Button onClick={() => setDraft(newDraft())}>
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
              <strong>{counts[status]}</strong>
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

      <Card noHover>
        {shown.length > 0 ? (
          <ul className="msg-list">
            {shown.map((c) => (
              <CommunicationRow
                key={c.id}
                communication={c}
                contact={contactsById.get(c.contactId)}
                onOpen={() => openInApp(c)}
                onSent={() => void setStatus(c, 'sent', 'Marcado como enviado ✓', 'success')}
                onEdit={() => setDraft({ isNew: false, record: { ...c } })}
                onDelete={() => void remove(c)}
              />
            ))}
          </ul>
        ) : (
          <div className="msg-empty">
            <Inbox size={40} aria-hidden="true" />
            <p className="msg-empty__title">{filtering ? 'Sin resultados' : 'Buzón vacío'}</p>
            <p>
              {filters.search ? 'Prueba con otra búsqueda' : 'Crea tu primera comunicación con un cliente'}
            </p>
            {!filters.search && (
              <Button variant="secondary" onClick={() => setDraft(newDraft())}>
                Crear comunicación
              </Button>
            )}
          </div>
        )}
      </Card>

      {draft && (
        <CommunicationDialog
          draft={draft}
          contacts={contactList}
          settings={settings}
          onClose={() => setDraft(null)}
          onSave={save}
        />
      )}
    </div>
  );
}

function CommunicationRow({
  communication: c,
  contact,
  onOpen,
  onSent,
  onEdit,
  onDelete,
}: {
  communication: Communication;
  contact: InboxContact | undefined;
  onOpen: () => void;
  onSent: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const isEmail = c.type === 'email';
  const badge = communicationStatusBadge(c.status);
  const address = isEmail ? contact?.email : contact?.phone;
  const actions: { label: string; Icon: typeof Mail; tone: 'blue' | 'green' | 'red'; run: () => void }[] = [];
  if (c.status !== 'sent') {
    actions.push({ label: 'Abrir en app', Icon: ExternalLink, tone: 'blue', run: onOpen });
    actions.push({ label: 'Marcar como enviado', Icon: CheckCircle, tone: 'green', run: onSent });
  }
  actions.push({ label: 'Editar', Icon: Edit2, tone: 'blue', run: onEdit });
  actions.push({ label: 'Eliminar', Icon: Trash2, tone: 'red', run: onDelete });

  return (
    <li className="msg-row" data-testid="communication-row">
      <span
        className={
          isEmail ? 'msg-row__channel msg-row__channel--email' : 'msg-row__channel msg-row__channel--whatsapp'
        }
      >
        {isEmail ? <Mail size={18} aria-label="Email" /> : <MessageCircle size={18} aria-label="WhatsApp" />}
      </span>
      <div className="msg-row__main">
        <div className="msg-row__top">
          <strong>{contact?.name ?? '—'}</strong>
          <Badge color={badge.color}>{badge.label}</Badge>
          {address && <span className="msg-row__address">{address}</span>}
        </div>
        {isEmail && c.subject && <p className="msg-row__subject">{c.subject}</p>}
        <p className="msg-row__content">{c.content}</p>
        <span className="msg-row__date">
          <Clock size={12} aria-hidden="true" />
          {formatCommunicationDate(c.date)}
        </span>
      </div>
      <div className="msg-row__actions">
        {actions.map(({ label, Icon, tone, run }) => (
          <IconButton key={label} tone={tone} label={label} onClick={run}>
            <Icon size={16} aria-hidden="true" />
          </IconButton>
        ))}
      </div>
    </li>
  );
}
