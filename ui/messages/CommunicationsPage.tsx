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
import { memo, useCallback, useDeferredValue, useEffect, useMemo, useState } from 'react';
import { communicationsApi, contactsApi, settingsApi } from '../data/api';
import { useLiveListState } from '../data/useLiveList';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { Badge, Button, Card, IconButton, SearchField, Select, showToast, useWindowedRows } from '../kit';
import { CommunicationDialog, type CommunicationDraft } from './CommunicationDialog';
import {
  countByStatus,
  filterInboxRows,
  formatCommunicationDate,
  inboxRows,
  makeSearchKeys,
  openAction,
  type Communication,
  type CommunicationFilters,
  type InboxContact,
  type InboxRow,
} from './communications';
import { communicationStatusBadge, type CommunicationStatus } from './inboxMessage';
import { mailAddress } from './messageLinks';
import { inboxReads, isPartlyRead } from './inboxRead';
import { readInboxContacts, readInboxSettings } from './storedRecords';
import './messages.css';

const COUNTERS: { status: CommunicationStatus; label: string; tone: string }[] = [
  { status: 'draft', label: 'Borradores', tone: 'gray' },
  { status: 'pending', label: 'Pendientes', tone: 'amber' },
  { status: 'sent', label: 'Enviados', tone: 'green' },
];

const NONE: never[] = [];

function newDraft(): CommunicationDraft {
  return {
    isNew: true,
    record: { id: '', type: 'email', subject: '', content: '', status: 'draft', contactId: '', date: 0 },
  };
}

/** "Buzón Unificado": e-mails and WhatsApp messages to contacts, handed to the desktop's programs to send. */
export default function CommunicationsPage() {
  const settings = useQuery(async () => readInboxSettings(await settingsApi.get()), [], ['settings']);
  const contacts = useQuery(async () => readInboxContacts(await contactsApi.all()), [], ['contacts']);
  const { list: communications, whole } = useLiveListState('communications', inboxReads);
  const [filters, setFilters] = useState<CommunicationFilters>({ search: '', channel: 'all', status: 'all' });
  const [draft, setDraft] = useState<CommunicationDraft | null>(null);

  const contactList = contacts ?? NONE;
  const contactsById = useMemo(() => new Map(contactList.map((c) => [c.id, c])), [contactList]);
  const all = communications ?? NONE;
  // The search keys are made once per communication and contacts; the shown rows follow the typing behind it.
  const madeRows = useMemo(() => new WeakMap<Communication, InboxRow>(), [contactsById]);
  const rows = useMemo(() => inboxRows(all, contactsById, madeRows), [all, contactsById, madeRows]);
  // Made once the whole list shows, so the first keystroke finds the search keys ready.
  useEffect(() => {
    if (!whole) return;
    const timer = setTimeout(() => makeSearchKeys(rows), 0);
    return () => clearTimeout(timer);
  }, [rows, whole]);
  const deferredFilters = useDeferredValue(filters);
  // The first answer holds every status but no texts or channels: a search or a channel waits for the whole list.
  const shown = useMemo(
    () => filterInboxRows(rows, whole ? deferredFilters : { ...deferredFilters, search: '', channel: 'all' }),
    [rows, whole, deferredFilters],
  );
  const counts = useMemo(() => countByStatus(all), [all]);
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
        // The stored date and status stay as they are, whatever they hold.
        const { date: _date, status: _status, ...edited } = record;
        await communicationsApi.update(record.id, edited);
      }
    } catch (e) {
      console.error('[inbox] save failed:', e);
      showToast('Error al guardar', 'error');
      return;
    }
    showToast(isNew ? 'Borrador creado' : 'Borrador actualizado', 'success');
    setDraft(null);
  }

  const setStatus = useCallback(
    async (c: Communication, status: CommunicationStatus, message: string, type: 'success' | 'info') => {
      try {
        await communicationsApi.update(c.id, { status });
      } catch (e) {
        console.error('[inbox] status change failed:', e);
        showToast('Error al actualizar el estado', 'error');
        return;
      }
      showToast(message, type);
    },
    [],
  );

  const openInApp = useCallback(
    (c: Communication, contact: InboxContact | undefined) => {
      const action = openAction(c, contact, settings);
      if (!action) return;
      if (action.kind === 'error') {
        showToast(action.message, 'error');
        return;
      }
      // Opened before any await, while the click still counts as the user's own.
      if (action.kind === 'mail') window.location.href = action.url;
      else window.open(action.url, '_blank');
      void setStatus(c, 'pending', 'Abre la app y confirma el envío', 'info');
    },
    [settings, setStatus],
  );

  const remove = useCallback(async (c: Communication) => {
    if (!window.confirm('¿Eliminar este registro?')) return;
    try {
      await communicationsApi.delete(c.id);
    } catch (e) {
      console.error('[inbox] delete failed:', e);
      showToast('Error al eliminar', 'error');
    }
  }, []);

  const actions = useMemo<RowActions>(
    () => ({
      open: openInApp,
      sent: (c) => void setStatus(c, 'sent', 'Marcado como enviado ✓', 'success'),
      // A row still partly read has no text to edit yet: the whole list follows in a moment.
      edit: (c) => {
        if (!isPartlyRead(c)) setDraft({ isNew: false, record: { ...c } });
      },
      remove: (c) => void remove(c),
    }),
    [openInApp, setStatus, remove],
  );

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
          <CommunicationList rows={shown} actions={actions} />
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

interface RowActions {
  open: (c: Communication, contact: InboxContact | undefined) => void;
  sent: (c: Communication) => void;
  edit: (c: Communication) => void;
  remove: (c: Communication) => void;
}

/** A row's height before it is measured: name, subject, content and date lines. */
const ROW_HEIGHT = 110;

/**
 * The list draws only the rows in and near the view, so thousands of
 * communications show at once and a search redraws a handful of rows; each
 * row tells screen readers its place in the list.
 */
const CommunicationList = memo(function CommunicationList({
  rows,
  actions,
}: {
  rows: readonly InboxRow[];
  actions: RowActions;
}) {
  const windowed = useWindowedRows<HTMLUListElement>({ count: rows.length, estimatedRowHeight: ROW_HEIGHT });
  return (
    <ul
      ref={windowed.listRef}
      className="msg-list"
      onFocus={windowed.onFocus}
      onBlur={windowed.onBlur}
      style={{ paddingBottom: windowed.after }}
    >
      {windowed.rows.map(({ index, spaceBefore }) => (
        <CommunicationRow
          key={index}
          index={index}
          count={rows.length}
          spaceBefore={spaceBefore}
          measure={windowed.measure}
          row={rows[index]}
          actions={actions}
        />
      ))}
    </ul>
  );
});

function CommunicationRow({
  index,
  count,
  spaceBefore,
  measure,
  row: { communication: c, contact },
  actions,
}: {
  index: number;
  count: number;
  spaceBefore: number;
  measure: (node: HTMLElement | null) => void;
  row: InboxRow;
  actions: RowActions;
}) {
  const isEmail = c.type === 'email';
  const badge = communicationStatusBadge(c.status);
  const address = isEmail ? mailAddress(contact?.email) : contact?.phone;
  const buttons: { label: string; Icon: typeof Mail; tone: 'blue' | 'green' | 'red'; run: () => void }[] = [];
  if (c.status !== 'sent') {
    buttons.push({
      label: 'Abrir en app',
      Icon: ExternalLink,
      tone: 'blue',
      run: () => actions.open(c, contact),
    });
    buttons.push({
      label: 'Marcar como enviado',
      Icon: CheckCircle,
      tone: 'green',
      run: () => actions.sent(c),
    });
  }
  buttons.push({ label: 'Editar', Icon: Edit2, tone: 'blue', run: () => actions.edit(c) });
  buttons.push({ label: 'Eliminar', Icon: Trash2, tone: 'red', run: () => actions.remove(c) });

  return (
    <li
      ref={measure}
      data-index={index}
      aria-setsize={count}
      aria-posinset={index + 1}
      className={index === count - 1 ? 'msg-row msg-row--last' : 'msg-row'}
      style={spaceBefore > 0 ? { marginTop: spaceBefore } : undefined}
      data-testid="communication-row"
    >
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
        {buttons.map(({ label, Icon, tone, run }) => (
          <IconButton key={label} tone={tone} label={label} onClick={run}>
            <Icon size={16} aria-hidden="true" />
          </IconButton>
        ))}
      </div>
    </li>
  );
}
