// The live list against the real host: a write or delete of one record reads
// that record again, anything else the whole list; the list keeps its order.
import { act, render } from '@testing-library/react';
import { communicationsApi, storedRecordsApi, putChange } from './api';
import { useTestHost } from './testing/devHost';
import { useLiveList, withRecord, type LiveList, type LiveListReads } from './useLiveList';

interface Note {
  id: string;
  n: number;
  status?: string;
}

const host = useTestHost();

// The suite's notes are stored in the communications table, whose service
// reads them as communications.
const allNotes = () => communicationsApi.all() as Promise<unknown> as Promise<Note[]>;
const oneNote = (id: string) => communicationsApi.getOrThrow(id) as Promise<unknown> as Promise<Note | null>;

const byN = (list: Note[]) => [...list].sort((a, b) => a.n - b.n);
/** What the list read since the last reset: 'all', or the id of one record. */
const listReads: string[] = [];
const reads = (overrides: Partial<LiveListReads<Note>> = {}): LiveListReads<Note> => {
  const given: LiveListReads<Note> = {
    all: allNotes,
    one: oneNote,
    arrange: byN,
    ...overrides,
  };
  return {
    ...given,
    all: () => (listReads.push('all'), given.all()),
    one: (id) => (listReads.push(id), given.one(id)),
  };
};

function renderList(listReads: LiveListReads<Note>) {
  let latest: LiveList<Note> = { list: undefined, failure: null };
  function Probe() {
    latest = useLiveList('communications', listReads);
    return null;
  }
  const view = render(<Probe />);
  return { latest: () => latest.list, failure: () => latest.failure, unmount: () => view.unmount() };
}

/** Until the expectation holds, as the list answers behind the writes. */
async function until(expectation: () => void) {
  for (let waited = 0; ; waited += 20) {
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    try {
      expectation();
      return;
    } catch (failure) {
      if (waited > 10_000) throw failure;
    }
  }
}

beforeEach(async () => {
  for (const r of await host.api.all('communications')) await host.api.delete('communications', r.id);
  for (const n of [3, 1, 2]) await host.api.put('communications', { id: `c${n}`, n, status: 'draft' });
  listReads.length = 0;
});

describe('useLiveList', () => {
  it('reads the whole list once, then only the record a write or delete names', async () => {
    const list = renderList(reads());
    await until(() => expect(list.latest()?.map((r) => r.id)).toEqual(['c1', 'c2', 'c3']));
    expect(listReads).toEqual(['all']);

    listReads.length = 0;
    await act(() => communicationsApi.update('c2', { status: 'sent' }));
    await until(() =>
      expect(list.latest()).toEqual([
        { id: 'c1', n: 1, status: 'draft' },
        { id: 'c2', n: 2, status: 'sent' },
        { id: 'c3', n: 3, status: 'draft' },
      ]),
    );
    expect(listReads).toEqual(['c2']);

    // A new record takes its place by the list's order; a deleted one leaves.
    await act(() => communicationsApi.add({ id: 'c0', n: 0 }));
    await act(() => communicationsApi.delete('c3'));
    await until(() => expect(list.latest()?.map((r) => r.id)).toEqual(['c0', 'c1', 'c2']));
    expect(listReads).toEqual(['c2', 'c0', 'c3']);
    list.unmount();
  });

  it('reads the whole list again after a batch, and when a changed record cannot be read', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    let failing = false;
    const list = renderList(
      reads({
        one: (id) => (failing ? Promise.reject(new Error('gone')) : oneNote(id)),
      }),
    );
    await until(() => expect(list.latest()).toHaveLength(3));

    listReads.length = 0;
    await act(() => storedRecordsApi.apply([putChange('communications', { id: 'c9', n: 9 })]));
    await until(() => expect(list.latest()?.map((r) => r.id)).toEqual(['c1', 'c2', 'c3', 'c9']));
    expect(listReads).toEqual(['all']);

    // Never taken for a deleted record: the row stays and the whole list is read.
    failing = true;
    listReads.length = 0;
    await act(() => communicationsApi.update('c1', { status: 'sent' }));
    await until(() => expect(list.latest()?.find((r) => r.id === 'c1')?.status).toBe('sent'));
    expect(listReads).toEqual(['c1', 'all']);
    expect(error).toHaveBeenCalled();
    list.unmount();
  });

  it('tells a list it could not read from an empty one, keeping the last list read', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    let refusal: string | null = 'the table could not be read';
    const list = renderList(
      reads({
        all: () => (refusal ? Promise.reject(refusal) : allNotes()),
      }),
    );
    await until(() => expect(list.failure()).toBe('the table could not be read'));
    expect(list.latest()).toBeUndefined();

    refusal = null;
    await act(() => storedRecordsApi.apply([putChange('communications', { id: 'c9', n: 9 })]));
    await until(() => expect(list.latest()).toHaveLength(4));
    expect(list.failure()).toBeNull();

    refusal = 'disk I/O error';
    await act(() => storedRecordsApi.apply([putChange('communications', { id: 'c8', n: 8 })]));
    await until(() => expect(list.failure()).toBe('disk I/O error'));
    expect(list.latest()).toHaveLength(4);
    expect(error).toHaveBeenCalled();
    list.unmount();
  });
});

describe('withRecord', () => {
  const list = [
    { id: 'a', n: 1 },
    { id: 'b', n: 2 },
  ];
  it.each([
    ['replaces a record in its place', 'a', { id: 'a', n: 5 }, [{ id: 'a', n: 5 }, list[1]]],
    ['adds a new record at the end', 'c', { id: 'c', n: 0 }, [...list, { id: 'c', n: 0 }]],
    ['takes out a record no longer stored', 'a', null, [list[1]]],
    ['leaves the list for a record neither stored nor listed', 'z', null, list],
  ])('%s', (_, id, record, expected) => {
    expect(withRecord(list, id as string, record as Note | null)).toEqual(expected);
  });
});
