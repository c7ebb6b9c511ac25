import { useCallback, useState } from 'react';
import { contactsApi } from '../data/api';
import { useListQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import type { Contact, ContactType } from '../data/records';
import { FIRST_CARDS, showToast, useListSearch } from '../kit';
import {
  contactChanges,
  contactSearchFields,
  duplicateContact,
  KIND_LABELS,
  type ContactFormValues,
} from './contactRules';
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
  // The first cards are read on their own, so they show before the whole list is read.
  const contacts = useListQuery(
    (limit?: number) => contactsApi.byTypeOrThrow(kind, limit),
    [kind],
    ['contacts'],
    FIRST_CARDS,
  );
  const { search, setSearch, shown } = useListSearch(contacts.value, contacts.complete, contactSearchFields);
  const [form, setForm] = useState<FormState>(null);
  const { openThread, busy: threadBusy } = useOpenThread(kind);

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
    /** False until the first read has answered. */
    loaded: contacts.value !== undefined,
    /** False while the list holds only its first cards. */
    complete: contacts.complete,
    /** The host's text when the latest read failed, else null. */
    failure: contacts.failure,
    /** The contacts the search shows; undefined while the search waits for the whole list. */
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
