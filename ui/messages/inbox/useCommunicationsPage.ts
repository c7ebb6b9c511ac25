// The inbox page's state: settings, contacts and the live list of
// communications, the filters and the rows they show, the counters, the
// draft being written, and the actions of a row.
import { useCallback, useDeferredValue, useEffect, useMemo, useState } from 'react';
import { communicationsApi, contactsApi, settingsApi } from '../../data/api';
import { useLiveList } from '../../data/useLiveList';
import { useQuery, useQueryAnswer } from '../../data/useQuery';
import { newId } from '../../data/uuid';
import { showToast } from '../../kit';
import type { CommunicationDraft } from './CommunicationDialog';
import type { RowActions } from './CommunicationList';
import {
  countByStatus,
  filterInboxRows,
  inboxRows,
  makeSearchKeys,
  openAction,
  type Communication,
  type CommunicationFilters,
  type InboxContact,
  type InboxRow,
} from './communications';
import type { CommunicationStatus } from './inboxMessage';
import { inboxReads } from './inboxRead';

const NONE: never[] = [];

function newDraft(): CommunicationDraft {
  return {
    isNew: true,
    record: { id: '', type: 'email', subject: '', content: '', status: 'draft', contactId: '', date: 0 },
  };
}

/** Milliseconds of one step of making search keys, short enough to leave a key typed meanwhile unhindered. */
const KEYS_STEP_MS = 8;

/**
 * Makes the rows' search keys in short steps after the list is drawn, so the
 * first key of a search compares texts as every later key does instead of
 * making them all first.
 */
function useSearchKeysAhead(rows: readonly InboxRow[]) {
  useEffect(() => {
    let at = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const step = () => {
      const end = performance.now() + KEYS_STEP_MS;
      at = makeSearchKeys(rows, at, () => performance.now() < end);
      timer = at < rows.length ? setTimeout(step, 0) : undefined;
    };
    timer = setTimeout(step, 0);
    return () => clearTimeout(timer);
  }, [rows]);
}

export function useCommunicationsPage() {
  const settings = useQuery(() => settingsApi.get(), [], ['settings']);
  const contactRead = useQueryAnswer(
    // A contact is found by its text id; a record stored without one is left out.
    async () => (await contactsApi.allOrThrow()).filter((contact) => typeof contact.id === 'string'),
    [],
    ['contacts'],
  );
  const contacts = contactRead.value;
  const { list: communications, failure } = useLiveList('communications', inboxReads);
  const [filters, setFilters] = useState<CommunicationFilters>({ search: '', channel: 'all', status: 'all' });
  const [draft, setDraft] = useState<CommunicationDraft | null>(null);

  const contactList = contacts ?? NONE;
  const contactsById = useMemo(() => new Map(contactList.map((c) => [c.id, c])), [contactList]);
  const all = communications ?? NONE;
  // The search keys are made once per communication and contacts; the shown rows follow the typing behind it.
  const madeRows = useMemo(() => new WeakMap<Communication, InboxRow>(), [contactsById]);
  const rows = useMemo(() => inboxRows(all, contactsById, madeRows), [all, contactsById, madeRows]);
  useSearchKeysAhead(rows);
  const shownFilters = useDeferredValue(filters);
  const shown = useMemo(() => filterInboxRows(rows, shownFilters), [rows, shownFilters]);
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
      edit: (c) => setDraft({ isNew: false, record: { ...c } }),
      remove: (c) => void remove(c),
    }),
    [openInApp, setStatus, remove],
  );

  return {
    settings,
    contacts: contactList,
    filters,
    setFilters,
    filtering,
    shown,
    /** Null when the communications could not be read: a failed read never counts as none. */
    counts: failure ? null : counts,
    /** The host's text when the communications could not be read, else null. */
    failure,
    /** The host's text when the contacts could not be read, else null. */
    contactsFailure: contactRead.failure,
    draft,
    openNew: () => setDraft(newDraft()),
    closeDraft: () => setDraft(null),
    save,
    actions,
  };
}
