// Plain rules of the contacts page: labels by kind, search, form values and
// the records that saving, duplicating and opening a thread write.
import { keysHold, searchKeys } from '../kit/searchIndex';
import { CONTACT_FIELDS } from '../data/records/contact';
import type { Contact, ContactType, InboxThread } from '../data/records';

export interface KindLabels {
  singular: string;
  plural: string;
  /** Colour of the avatar and of the badge. */
  color: 'blue' | 'orange';
}

export const KIND_LABELS: Record<ContactType, KindLabels> = {
  client: { singular: 'Cliente', plural: 'Clientes', color: 'blue' },
  supplier: { singular: 'Proveedor', plural: 'Proveedores', color: 'orange' },
};

export const DEFAULT_COUNTRY = 'España';

/** The fields the search looks in: the name and the e-mail. */
export function contactSearchFields(contact: Partial<Contact>): (string | undefined)[] {
  return [contact.name, contact.email];
}

/** Whether a contact is shown for a search text: its name or e-mail holds it, whatever the case. */
export function matchesContactSearch(contact: Partial<Contact>, search: string): boolean {
  return keysHold(searchKeys(contactSearchFields(contact)), search);
}

/** The name's first character in upper case, for the card's avatar; the reader keeps a name only as text. */
export function avatarLetter(contact: Partial<Contact>): string {
  const first = Array.from((contact.name ?? '').trim())[0];
  return first ? first.toUpperCase() : '?';
}

export { CONTACT_FIELDS };

export type ContactField = (typeof CONTACT_FIELDS)[number];
export type ContactFormValues = Record<ContactField, string>;

/** What the form shows when it opens: the stored values, blanks, and "España" when there is no country. */
export function contactFormValues(contact?: Partial<Contact> | null): ContactFormValues {
  const values = {} as ContactFormValues;
  for (const field of CONTACT_FIELDS) values[field] = contact?.[field] ?? '';
  if (!values.country) values.country = DEFAULT_COUNTRY;
  return values;
}

export type ContactChanges = ContactFormValues & { type: ContactType; updatedAt: number };

/** The fields a save writes: every text as typed, the page's kind and the write time. */
export function contactChanges(values: ContactFormValues, kind: ContactType, now: number): ContactChanges {
  const changes = { type: kind, updatedAt: now } as ContactChanges;
  for (const field of CONTACT_FIELDS) changes[field] = values[field];
  return changes;
}

/** A copy of a contact under a new id, with " (Copia)" after the name; every other field stays. */
export function duplicateContact<T extends Partial<Contact>>(
  contact: T,
  id: string,
  now: number,
  kind: ContactType,
): T & Contact {
  return {
    ...contact,
    id,
    type: contact.type ?? kind,
    name: `${contact.name ?? ''} (Copia)`,
    createdAt: now,
    updatedAt: now,
  };
}

/** The message thread "Enviar Mensaje" opens for a contact that has none yet. */
export function newThreadFor(
  contact: Partial<Contact>,
  id: string,
  now: number,
  kind: ContactType,
): InboxThread {
  return {
    id,
    partyId: contact.id ?? '',
    partyType: contact.type ?? kind,
    title: contact.name ?? '',
    createdAt: now,
    updatedAt: now,
  };
}
