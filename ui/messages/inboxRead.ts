// The inbox list as the page reads it: only the members a row shows or is
// searched by, member by member, and a changed communication read again by
// its id; the list kept newest first.
import { communicationsApi } from '../data/api';
import type { LiveListReads } from '../data/useLiveList';
import { newestFirst, type Communication } from './communications';
import { readCommunications } from './storedRecords';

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

/** The listed members of a stored communication, as a columns read gives them (null where missing). */
function listedOf(stored: Record<string, unknown>): Record<string, unknown> {
  const listed: Record<string, unknown> = {};
  for (const member of LISTED) listed[member] = stored[member] ?? null;
  return listed;
}

export const inboxReads: LiveListReads<Communication> = {
  all: async () => readCommunications(await communicationsApi.allByColumns<Communication>(LISTED)),
  one: async (id) => {
    const stored = await communicationsApi.getOrThrow<Record<string, unknown>>(id);
    const [communication] = readCommunications(stored ? [listedOf(stored)] : []);
    return communication ?? null;
  },
  arrange: newestFirst,
};
