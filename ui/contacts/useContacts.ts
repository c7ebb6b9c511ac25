import { useState } from 'react';
import { contactsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { showToast } from '../kit';
import {
  contactChanges,
  duplicateContact,
  KIND_LABELS,
  matchesContactSearch,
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

  const shown = (contacts ?? []).filter((c) => c && matchesContactSearch(c, search));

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

  async function duplicate(contact: Contact) {
    const now = Date.now();
    try {
      await contactsApi.add(duplicateContact(contact, newId(), now, kind));
    } catch (e) {
      console.error('[contacts] duplicate failed:', e);
      return;
    }
    showToast(`${labels.singular} duplicado con éxito`, 'success');
  }

  async function remove(contact: Contact) {
    if (!window.confirm(`¿Eliminar este ${labels.singular.toLowerCase()}?`)) return;
    try {
      await contactsApi.delete(contact.id);
    } catch (e) {
      console.error('[contacts] delete failed:', e);
      return;
    }
    showToast(`${labels.singular} eliminado`, 'success');
  }

  return {
    labels,
    /** Whether the first read has answered. */
    loaded: contacts !== undefined,
    shown,
    search,
    setSearch,
    form,
    openForm: (contact: Contact | null) => setForm({ contact }),
    closeForm: () => setForm(null),
    save,
    duplicate,
    remove,
    openThread,
    threadBusy,
  };
}
