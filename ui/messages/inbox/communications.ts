// The inbox's records and the pure steps of its page: ordering, filters,
// counters, the channel's pre-filled message and the link that opens a
// communication in the mail program or WhatsApp.

import { keysHold, searchKeys } from '../../kit';
import type { Communication, CommunicationChannel } from '../../data/records';
import { fillInboxMessage, type CommunicationStatus } from './inboxMessage';
import { buildMailtoLink, buildWhatsAppLink, mailAddress, phoneDigits } from './messageLinks';

export type { Communication, CommunicationChannel } from '../../data/records';

export interface InboxContact {
  id: string;
  name?: string;
  email?: string;
  phone?: string;
  type?: string;
}

export interface InboxSettings {
  companyName?: string;
  emailSignature?: string;
  whatsappLinkTarget?: string;
  whatsappInvoiceTemplate?: string;
}

export interface CommunicationFilters {
  search: string;
  channel: 'all' | CommunicationChannel;
  status: 'all' | CommunicationStatus;
}

function stamp(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/**
 * Newest first by the record's own date, ties by updatedAt, then as given.
 * The host already answers by date, so a list in order is only copied; the
 * keys are read once per record rather than at every comparison.
 */
export function newestFirst<T extends { date?: unknown; updatedAt?: unknown }>(records: readonly T[]): T[] {
  const count = records.length;
  const dates = new Float64Array(count);
  const updates = new Float64Array(count);
  let inOrder = true;
  for (let i = 0; i < count; i++) {
    dates[i] = stamp(records[i].date);
    updates[i] = stamp(records[i].updatedAt);
    if (i > 0 && (dates[i] > dates[i - 1] || (dates[i] === dates[i - 1] && updates[i] > updates[i - 1])))
      inOrder = false;
  }
  if (inOrder) return records.slice();
  const order = Array.from({ length: count }, (_, i) => i);
  order.sort((a, b) => dates[b] - dates[a] || updates[b] - updates[a] || a - b);
  return order.map((i) => records[i]);
}

/** A listed communication with its contact and its search keys, made once per list. */
export interface InboxRow {
  communication: Communication;
  contact: InboxContact | undefined;
  /** The contact's name, the subject and the content, in lower case. */
  readonly keys: readonly string[];
}

/** A row whose keys are made at the first search that needs them, so opening the list never waits for them. */
class ListedRow implements InboxRow {
  private made: readonly string[] | undefined;

  constructor(
    readonly communication: Communication,
    readonly contact: InboxContact | undefined,
  ) {}

  get keys(): readonly string[] {
    this.made ??= searchKeys([this.contact?.name, this.communication.subject, this.communication.content]);
    return this.made;
  }
}

/**
 * The rows of a list. With `made`, the rows made before for the same contacts
 * are taken again, so a list that changed in one record indexes that record only.
 */
export function inboxRows(
  list: readonly Communication[],
  contactsById: ReadonlyMap<string, InboxContact>,
  made?: WeakMap<Communication, InboxRow>,
): InboxRow[] {
  return list.map((communication) => {
    const known = made?.get(communication);
    if (known) return known;
    const row = new ListedRow(communication, contactsById.get(communication.contactId));
    made?.set(communication, row);
    return row;
  });
}

/**
 * Makes the search keys of the rows from place `from` on while `more()`
 * holds, and answers the place where it stopped (the rows' count when every
 * row has its keys): the page makes them in short steps once the list shows,
 * so the first search finds them made.
 */
export function makeSearchKeys(rows: readonly InboxRow[], from: number, more: () => boolean): number {
  let at = from;
  while (at < rows.length && more()) void rows[at++].keys;
  return at;
}

/** The rows that pass the channel, status and search filters, in the list's order. */
export function filterInboxRows(
  rows: readonly InboxRow[],
  { search, channel, status }: CommunicationFilters,
): InboxRow[] {
  if (channel === 'all' && status === 'all' && search === '') return rows as InboxRow[];
  return rows.filter(
    ({ communication: c, keys }) =>
      (channel === 'all' || c.type === channel) &&
      (status === 'all' || c.status === status) &&
      keysHold(keys, search),
  );
}

export function filterCommunications(
  list: readonly Communication[],
  contactsById: ReadonlyMap<string, InboxContact>,
  filters: CommunicationFilters,
): Communication[] {
  return filterInboxRows(inboxRows(list, contactsById), filters).map((row) => row.communication);
}

export function countByStatus(list: readonly Communication[]): Record<CommunicationStatus, number> {
  const counts = { draft: 0, pending: 0, sent: 0 };
  for (const c of list)
    if (c.status === 'draft' || c.status === 'pending' || c.status === 'sent') counts[c.status]++;
  return counts;
}

/** The message a channel switch leaves in the dialog. */
export function messageForChannel(
  channel: CommunicationChannel,
  settings: InboxSettings | null | undefined,
): string {
  if (channel === 'whatsapp' && settings?.whatsappInvoiceTemplate) return settings.whatsappInvoiceTemplate;
  if (channel === 'email' && settings?.emailSignature) return `\n\n${settings.emailSignature}`;
  return '';
}

export type OpenAction =
  { kind: 'mail'; url: string } | { kind: 'whatsapp'; url: string } | { kind: 'error'; message: string };

/**
 * What "Abrir en app" does for a communication; nothing when its contact
 * no longer exists.
 */
export function openAction(
  communication: Communication,
  contact: InboxContact | undefined,
  settings: InboxSettings | null | undefined,
): OpenAction | null {
  if (!contact) return null;
  if (communication.type === 'whatsapp') {
    // A phone without a digit ("no tiene", " - ") would open a chat with nobody: it counts as none.
    const phone = phoneDigits(contact.phone ?? '');
    if (!phone) return { kind: 'error', message: 'Este contacto no tiene teléfono' };
    const text = fillInboxMessage(communication.content ?? '', contact.name, settings?.companyName);
    return {
      kind: 'whatsapp',
      url: buildWhatsAppLink(phone, text, settings?.whatsappLinkTarget || 'web'),
    };
  }
  // An address that would change the link (added recipients or headers) counts as none.
  const email = mailAddress(contact.email);
  if (!email) return { kind: 'error', message: 'Este contacto no tiene email' };
  const subject = communication.subject || settings?.companyName || '';
  const signature = settings?.emailSignature ? `\n\n${settings.emailSignature}` : '';
  return {
    kind: 'mail',
    url: buildMailtoLink(email, subject, (communication.content ?? '') + signature),
  };
}
