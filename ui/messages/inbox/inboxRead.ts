// The inbox list as the page reads it: only the members a row shows or is
// searched by, member by member, and a changed communication read again by
// its id; the list kept newest first.
import { communicationsApi } from '../../data/api';
import type { RecordColumns } from '../../data/types';
import type { LiveListReads } from '../../data/useLiveList';
import { text } from '../../data/records/members';
import { newestFirst, type Communication } from './communications';

type ListedMember = keyof Communication & string;

/** A time the door read as a number; a text is no time here. */
const time = (value: unknown) => (typeof value === 'number' ? value : undefined);

const LISTED: readonly ListedMember[] = [
  'id',
  'type',
  'subject',
  'content',
  'status',
  'contactId',
  'date',
  'updatedAt',
];

/**
 * The communications held by columns, read as the messages screens read a
 * stored one: each member as text, a date that is no number as no date, and
 * an entry without a text id left out. Each record is made whole at once, so
 * every one has the same shape and nothing is copied or taken out after.
 */
export function listedCommunications(columns: RecordColumns<ListedMember>): Communication[] {
  const { id, type, subject, content, status, contactId, date, updatedAt } = columns;
  const list: Communication[] = [];
  for (let i = 0; i < id.length; i++) {
    const key = id[i];
    if (typeof key !== 'string') continue;
    const communication: Communication = {
      id: key,
      type: (text(type[i]) ?? '') as Communication['type'],
      subject: text(subject[i]) ?? '',
      content: text(content[i]) ?? '',
      status: text(status[i]) ?? '',
      contactId: text(contactId[i]) ?? '',
      date: time(date[i]) ?? Number.NaN,
    };
    const updated = time(updatedAt[i]);
    if (updated !== undefined) communication.updatedAt = updated;
    list.push(communication);
  }
  return list;
}

/** One stored communication as columns of one record (null where a member is missing). */
function columnsOfOne(stored: Communication): RecordColumns<ListedMember> {
  const columns = {} as RecordColumns<ListedMember>;
  for (const member of LISTED) columns[member] = [stored[member] ?? null];
  return columns;
}

export const inboxReads: LiveListReads<Communication> = {
  all: async () => listedCommunications(await communicationsApi.columnsOfOrThrow(LISTED)),
  one: async (id) => {
    const stored = await communicationsApi.getOrThrow(id);
    return (stored && listedCommunications(columnsOfOne(stored))[0]) || null;
  },
  arrange: newestFirst,
};
