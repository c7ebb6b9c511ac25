import { Briefcase, Plus, User } from 'lucide-react';
import { useCallback } from 'react';
import { Button, ReadFailure, SearchField, WindowedGrid } from '../kit';
import type { Contact, ContactType } from '../data/records';
import { ContactCard } from './ContactCard';
import { ContactFormModal } from './ContactFormModal';
import '../kit/cardList.css';
import './contacts.css';
import { useContacts } from './useContacts';

/**
 * Clients at "/contacts", suppliers at "/suppliers". The two paths mount the
 * same component, so the view is keyed by kind: switching paths starts a
 * fresh view instead of carrying the other kind's list, search or form.
 */
export default function ContactsPage({ type }: { type: ContactType }) {
  return <ContactsView key={type} kind={type} />;
}

function ContactsView({ kind }: { kind: ContactType }) {
  const page = useContacts(kind);
  const { labels, shown, form, threadBusy, openThread, duplicate, openForm, remove } = page;
  const pluralLower = labels.plural.toLowerCase();
  const EmptyIcon = kind === 'client' ? User : Briefcase;

  const renderCard = useCallback(
    (contact: Contact) => (
      <ContactCard
        contact={contact}
        labels={labels}
        messageBusy={threadBusy}
        onMessage={() => void openThread(contact)}
        onDuplicate={() => void duplicate(contact)}
        onEdit={() => openForm(contact)}
        onDelete={() => void remove(contact)}
      />
    ),
    [labels, threadBusy, openThread, duplicate, openForm, remove],
  );

  return (
    <div className="ct-page">
      <div className="ct-header">
        <div>
          <h1 className="ct-header__title">{labels.plural}</h1>
          <p className="ct-header__subtitle">{`Gestiona tus ${pluralLower}`}</p>
        </div>
        <Button onClick={() => openForm(null)}>
          <Plus size={18} aria-hidden="true" />
          {`Nuevo ${labels.singular}`}
        </Button>
      </div>

      <SearchField value={page.search} onChange={page.setSearch} placeholder="Buscar por nombre, email..." />

      {shown && shown.length > 0 && (
        <WindowedGrid
          className="ct-grid"
          items={shown}
          renderItem={renderCard}
          label={labels.plural}
          estimatedRowHeight={190}
          partial={!page.complete}
        />
      )}
      {page.failure && <ReadFailure what={`los ${pluralLower}`} failure={page.failure} />}
      {page.loaded && !page.failure && shown?.length === 0 && (
        <div className="ct-empty">
          <EmptyIcon size={56} aria-hidden="true" />
          <p>{`No se encontraron ${pluralLower}.`}</p>
        </div>
      )}

      {form && (
        <ContactFormModal
          contact={form.contact}
          labels={labels}
          onClose={page.closeForm}
          onSave={page.save}
        />
      )}
    </div>
  );
}
