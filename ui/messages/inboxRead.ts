// The inbox list as the page reads it: only the members a row shows or is
// searched by, member by member, and a changed communication read again by
// its id; the list kept newest first. It opens on a quicker first answer:
// what orders and counts every record, with the top rows whole.
import { communicationsApi } from '../data/api';
import type { RecordColumns } from '../data/types';
import type { LiveListReads } from '../data/useLiveList';
import { text } from '../kit';
import { newestFirst, type Communication } from './communications';

type ListedMember = keyof Communication & string;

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

/** What orders the list and feeds the counters; the rest of such a record reads empty until the whole list comes. */
const ORDERED: readonly ListedMember[] = ['id', 'status', 'date', 'updatedAt'];

/** The rows read whole for the first answer: more than a tall window draws with its margin. */
const TOP = 30;

const finite = (value: unknown): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) ? value : undefined;

/**
 * The communications held by columns, read as the messages screens read a
 * stored one: each member as text, a date that is no number as no date, and
 * an entry without a text id left out. Each record is made whole at once, so
 * every one has the same shape and nothing is copied or taken out after.
 */
export function listedCommunications(columns: Partial<RecordColumns<ListedMember>>): Communication[] {
  const id = columns.id ?? [];
  const { type, subject, content, status, contactId, date, updatedAt } = columns;
  const list: Communication[] = [];
  for (let i = 0; i < id.length; i++) {
    const key = id[i];
    if (typeof key !== 'string') continue;
    const communication: Communication = {
      id: key,
      type: text(type?.[i]) as Communication['type'],
      subject: text(subject?.[i]),
      content: text(content?.[i]),
      status: text(status?.[i]),
      contactId: text(contactId?.[i]),
      date: finite(date?.[i]) ?? Number.NaN,
    };
    const updated = finite(updatedAt?.[i]);
    if (updated !== undefined) communication.updatedAt = updated;
    list.push(communication);
  }
  return list;
}

/** One stored communication as columns of one record (null where a member is missing). */
function columnsOfOne(stored: Record<string, unknown>): RecordColumns<ListedMember> {
  const columns = {} as RecordColumns<ListedMember>;
  for (const member of LISTED) columns[member] = [stored[member] ?? null];
  return columns;
}

async function readOne(id: string): Promise<Communication | null> {
  const stored = await communicationsApi.getOrThrow<Record<string, unknown>>(id);
  const isRecord = typeof stored === 'object' && stored !== null && !Array.isArray(stored);
  return (isRecord && listedCommunications(columnsOfOne(stored))[0]) || null;
}

/**
 * Every communication with the members that order and count it, newest
 * first, the top rows whole: read with the host's newest rows, and any the
 * host ordered otherwise (a tie at the edge) by its id.
 */
async function readFirst(): Promise<Communication[]> {
  const [ordered, newest] = await Promise.all([
    communicationsApi.columnsOrThrow(ORDERED),
    communicationsApi.columnsOrThrow(LISTED, 2 * TOP),
  ]);
  const list = newestFirst(listedCommunications(ordered));
  const whole = new Map(listedCommunications(newest).map((c) => [c.id, c]));
  const missing = list.slice(0, TOP).filter((c) => !whole.has(c.id));
  const read = await Promise.all(missing.map((c) => readOne(c.id)));
  missing.forEach((c, k) => {
    const found = read[k];
    if (found) whole.set(c.id, found);
  });
  list.forEach((c, k) => {
    const read = k < TOP ? whole.get(c.id) : undefined;
    if (read) list[k] = read;
    else partlyRead.add(c);
  });
  return list;
}

/** The records of a first answer that hold only what orders and counts them. */
const partlyRead = new WeakSet<Communication>();

/** Whether the list holds only part of the communication (its text comes with the whole list). */
export function isPartlyRead(communication: Communication): boolean {
  return partlyRead.has(communication);
}

export const inboxReads: LiveListReads<Communication> = {
  all: async () => listedCommunications(await communicationsApi.columnsOf(LISTED)),
  one: readOne,
  arrange: newestFirst,
  first: readFirst,
};
