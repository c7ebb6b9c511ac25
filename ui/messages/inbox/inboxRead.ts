// The inbox list as the page reads it: only the members a row shows or is
// searched by, member by member, and a changed communication read again by
// its id; the list kept newest first.
import { communicationsApi, type ColumnRow } from '../../data/api';
import type { LiveListReads } from '../../data/useLiveList';
import { newestFirst, type Communication } from './communications';

const LISTED = ['id', 'type', 'subject', 'content', 'status', 'contactId', 'date', 'updatedAt'] as const;

/** A communication with the members the list reads, each as the records' door read it (null where missing). */
export type StoredCommunication = ColumnRow<Communication, (typeof LISTED)[number]>;

/** A time the door read as a number; a text is no time here. */
const time = (value: unknown) => (typeof value === 'number' ? value : undefined);

/**
 * A communication as the list shows it: a missing text as the empty text, a
 * date that is no number as no date, and no entry for a record without a
 * text id. Each record is made whole at once, so every one has the same shape.
 */
export function listedCommunication(stored: StoredCommunication): Communication | null {
  if (typeof stored.id !== 'string') return null;
  const communication: Communication = {
    id: stored.id,
    type: stored.type ?? ('' as Communication['type']),
    subject: stored.subject ?? '',
    content: stored.content ?? '',
    status: stored.status ?? '',
    contactId: stored.contactId ?? '',
    date: time(stored.date) ?? Number.NaN,
  };
  const updated = time(stored.updatedAt);
  if (updated !== undefined) communication.updatedAt = updated;
  return communication;
}

/** The communications of a list answer as the list shows them, in its order. */
export function listedCommunications(list: readonly StoredCommunication[]): Communication[] {
  const listed: Communication[] = [];
  for (const stored of list) {
    const communication = listedCommunication(stored);
    if (communication) listed.push(communication);
  }
  return listed;
}

export const inboxReads: LiveListReads<Communication> = {
  all: async () => listedCommunications(await communicationsApi.allByColumnsOrThrow(LISTED)),
  one: async (id) => {
    const stored = await communicationsApi.getOrThrow(id);
    return stored && listedCommunication(stored);
  },
  arrange: newestFirst,
};
