import { useCallback, useDeferredValue, useMemo, useState } from 'react';
import { contactsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { searchIndex, showToast } from '../kit';
import {
  contactChanges,
  contactSearchFields,
  duplicateContact,
  KIND_LABELS,
  type ContactFormValues,
} from './contactRules';
import type { Contact, ContactType } from './types';
import { useOpenThread } from './useOpenThread';

/** The form state: closed, or open on a contact (null when creating). */
type FormState = { contact: Contact | null } | null;

/**
 * The state of the contacts page for one kind: the live list and the search
 * over it, the form, and the writes of saving, duplicating and deleting,
 * each reported in a toast.
 */
export function useContacts(kind: ContactType) {
  const labels = KIND_LABELS[kind];
  const contacts = useQuery(() => contactsApi.byType<Contact>(kind), [kind], ['contacts']);
  const [search, setSearch] = useState('');
  const [form, setForm] = useState<FormState>(null);
  const { openThread, busy: threadBusy } = useOpenThread(kind);

  // The search keys are made once per list answer; the cards follow the typing
  // behind it, so a keystroke shows in the box at once.
  const index = useMemo(() => searchIndex(contacts, contactSearchFields), [contacts]);
  const shownSearch = useDeferredValue(search);
  const shown = useMemo(() => index.filter(shownSearch), [index, shownSearch]);

  async function save(values: ContactFormValues): Promise<void> {
    const editing = form?.contact ?? null;
    const now = Date.now();
    const changes = contactChanges(values, kind, now);
    try {
      if (editing) {
        await contactsApi.update(editing.id, changes);
      } else {
        await contactsApi.add({ id: newId(), createdAt: now, ...changes });
      }
    } catch (e) {
      console.error('[contacts] save failed:', e);
      showToast('Error al guardar', 'error');
      return;
    }
    showToast(`${labels.singular} ${editing ? 'actualizado' : 'creado'}`, 'success');
    setForm(null);
  }

  // The cards' actions keep their identity across renders, so the grid redraws only when the list does.
  const duplicate = useCallback(
    async (contact: Contact) => {
      const now = Date.now();
      try {
        await contactsApi.add(duplicateContact(contact, newId(), now, kind));
      } catch (e) {
        console.error('[contacts] duplicate failed:', e);
        return;
      }
      showToast(`${labels.singular} duplicado con éxito`, 'success');
    },
    [kind, labels],
  );

  const remove = useCallback(
    async (contact: Contact) => {
      if (!window.confirm(`¿Eliminar este ${labels.singular.toLowerCase()}?`)) return;
      try {
        await contactsApi.delete(contact.id);
      } catch (e) {
        console.error('[contacts] delete failed:', e);
        return;
      }
      showToast(`${labels.singular} eliminado`, 'success');
    },
    [labels],
  );

  const openForm = useCallback((contact: Contact | null) => setForm({ contact }), []);
  const closeForm = useCallback(() => setForm(null), []);

  return {
    labels,
    /** Whether the first read has answered. */
    loaded: contacts !== undefined,
    shown,
    search,
    setSearch,
    form,
    openForm,
    closeForm,
    save,
    duplicate,
    remove,
    openThread,
    threadBusy,
  };
}
