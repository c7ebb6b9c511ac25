import type { Communication } from '../../data/records';
import { readRecords } from '../../data/records/tableReaders';
import { listedCommunications, type StoredCommunication } from './inboxRead';

/** Records as the list reads them: read at the records' door, a member a record lacks as null. */
function listAnswer(stored: Record<string, unknown>[]): StoredCommunication[] {
  const members = ['id', 'type', 'subject', 'content', 'status', 'contactId', 'date', 'updatedAt'] as const;
  return readRecords<Communication>('communications', stored).map((record) => {
    const row: Record<string, unknown> = {};
    for (const member of members) row[member] = record[member] ?? null;
    return row as StoredCommunication;
  });
}

describe('listedCommunications', () => {
  it('reads each member as the screens read a stored one and leaves out entries without a text id', () => {
    const list = listedCommunications(
      listAnswer([
        {
          id: 'a',
          type: 'email',
          subject: 'Asunto',
          content: 12,
          status: 'sent',
          contactId: 'ana',
          date: 100,
          updatedAt: 5,
        },
        {
          id: 7,
          type: 'email',
          subject: 'x',
          content: 'x',
          status: 'x',
          contactId: 'x',
          date: 1,
          updatedAt: 1,
        },
        { type: 'email', subject: 'x', content: 'x', status: 'x', contactId: 'x', date: 1, updatedAt: 1 },
        { id: 'b', type: 'whatsapp', content: { odd: true }, status: true, date: 'ayer' },
      ]),
    );
    expect(list).toEqual([
      {
        id: 'a',
        type: 'email',
        subject: 'Asunto',
        content: '12',
        status: 'sent',
        contactId: 'ana',
        date: 100,
        updatedAt: 5,
      },
      {
        id: 'b',
        type: 'whatsapp',
        subject: '',
        content: '',
        status: 'true',
        contactId: '',
        date: Number.NaN,
      },
    ]);
    expect('updatedAt' in list[1]).toBe(false);
  });
});
