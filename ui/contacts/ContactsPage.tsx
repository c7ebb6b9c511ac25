import { Briefcase, Plus, User } from 'lucide-react';
import { useState } from 'react';
import { contactsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { Button, SearchField, showToast } from '../kit';
import { ContactCard } from './ContactCard';
import { ContactFormModal } from './ContactFormModal';
import {
  contactChanges,
  duplicateContact,
  KIND_LABELS,
  matchesContactSearch,
  type ContactFormValues,
} from './contactRules';
import '../kit/cardList.css';
import './contacts.css';
import type { Contact, ContactType } from './types';
import { useOpenThread } from './useOpenThread';

/**
 * Clients at "/contacts", suppliers at "/suppliers". The two paths mount the
 * same component, so the view is keyed by kind: switching paths starts a
 * fresh view instead of carrying the other kind's list, search or form.
 */
export default function ContactsPage({ type }: { type: ContactType }) {
  return <ContactsView key={type} kind={type} />;
}

/** The form state: closed, or open on a contact (null when creating). */
type FormState = { contact: Contact | null } | null;

function ContactsView({ kind }: { kind: ContactType }) {
  const labels = KIND_LABELS[kind];
  const contacts = useQuery(() => contactsApi.byType<Contact>(kind), [kind], ['contacts']);
  const [search, setSearch] = useState('');
  const [form, setForm] = useState<FormState>(null);
  const { openThread, busy: threadBusy } = useOpenThread(kind);

  const shown = (contacts ?? []).filter((c) => c && matchesContactSearch(c, search));
  const pluralLower = labels.plural.toLowerCase();
  const EmptyIcon = kind === 'client' ? User : Briefcase;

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

  return (
    <div className="ct-page">
      <div className="ct-header">
        <div>
          <h1 className="ct-header__title">{labels.plural}</h1>
          <p className="ct-header__subtitle">{`Gestiona tus ${pluralLower}`}</p>
        </div>
        <Button onClick={() => setForm({ contact: null })}>
          <Plus size={18} aria-hidden="true" />
          {`Nuevo ${labels.singular}`}
        </Button>
      </div>

      <SearchField value={search} onChange={setSearch} placeholder="Buscar por nombre, email..." />

      {shown.length > 0 && (
        <div className="ct-grid">
          {shown.map((contact) => (
            <ContactCard
              key={contact.id}
              contact={contact}
              labels={labels}
              messageBusy={threadBusy}
              onMessage={() => void openThread(contact)}
              onDuplicate={() => void duplicate(contact)}
              onEdit={() => setForm({ contact })}
              onDelete={() => void remove(contact)}
            />
          ))}
        </div>
      )}
      {contacts !== undefined && shown.length === 0 && (
        <div className="ct-empty">
          <EmptyIcon size={56} aria-hidden="true" />
          <p>{`No se encontraron ${pluralLower}.`}</p>
        </div>
      )}

      {form && (
        <ContactFormModal
          contact={form.contact}
          labels={labels}
          onClose={() => setForm(null)}
          onSave={save}
        />
      )}
    </div>
  );
}
