import { act, render } from '@testing-library/react';

// The modules are loaded afresh per case, so each starts with the flag false and an empty bus.
async function fresh(ready: boolean) {
  vi.resetModules();
  delete window.__BRENVALDO_DB_READY__;
  const dbState = await import('./dbState');
  const bus = await import('./changeBus');
  const { useQuery } = await import('./useQuery');
  if (ready) dbState.setDbReady(true);
  return { ...dbState, ...bus, useQuery };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

/** Renders the hook and keeps every value the component received. */
function renderLive<T>(useValue: (props: { dep: number }) => T | undefined) {
  const seen: Array<T | undefined> = [];
  function Probe(props: { dep: number }) {
    const value = useValue(props);
    seen.push(value);
    return null;
  }
  const view = render(<Probe dep={0} />);
  return {
    seen,
    latest: () => seen[seen.length - 1],
    rerender: (dep: number) => view.rerender(<Probe dep={dep} />),
    unmount: () => view.unmount(),
  };
}

const settle = () => act(async () => {});

afterEach(() => vi.restoreAllMocks());

describe('useQuery', () => {
  it('waits for the database: no value, no run on notifications, one run at readiness', async () => {
    const { useQuery, notifyTable, setDbReady } = await fresh(false);
    const queryFn = vi.fn(async () => ['a']);
    const live = renderLive(() => useQuery(queryFn, [], ['contacts']));
    await settle();
    act(() => notifyTable('contacts'));
    await settle();
    expect(queryFn).not.toHaveBeenCalled();
    expect(live.latest()).toBeUndefined();
    act(() => setDbReady(true));
    await settle();
    expect(queryFn).toHaveBeenCalledTimes(1);
    expect(live.latest()).toEqual(['a']);
    live.unmount();
  });

  it('tells "not answered yet" (undefined) from an empty answer', async () => {
    const { useQuery } = await fresh(true);
    const answer = deferred<string[]>();
    const live = renderLive(() => useQuery(() => answer.promise, []));
    await settle();
    expect(live.latest()).toBeUndefined();
    answer.resolve([]);
    await settle();
    expect(live.latest()).toEqual([]);
    live.unmount();
  });

  it('re-runs when a named table is notified, and only then', async () => {
    const { useQuery, notifyTable } = await fresh(true);
    let n = 0;
    const live = renderLive(() => useQuery(async () => ++n, [], ['invoices', 'quotes']));
    await settle();
    expect(live.latest()).toBe(1);
    act(() => notifyTable('quotes'));
    await settle();
    expect(live.latest()).toBe(2);
    act(() => notifyTable('contacts'));
    await settle();
    expect(live.latest()).toBe(2);
    live.unmount();
    act(() => notifyTable('invoices'));
    await settle();
    expect(n).toBe(2);
  });

  it('without tables ignores notifications and re-runs on a change of deps, keeping the old value meanwhile', async () => {
    const { useQuery, notifyTable } = await fresh(true);
    const answers = [deferred<string>(), deferred<string>()];
    const queryFn = vi.fn((dep: number) => answers[dep].promise);
    const live = renderLive(({ dep }) => useQuery(() => queryFn(dep), [dep]));
    answers[0].resolve('zero');
    await settle();
    act(() => notifyTable('invoices'));
    await settle();
    expect(queryFn).toHaveBeenCalledTimes(1);
    live.rerender(1);
    await settle();
    expect(queryFn).toHaveBeenLastCalledWith(1);
    expect(live.latest()).toBe('zero');
    answers[1].resolve('one');
    await settle();
    expect(live.latest()).toBe('one');
    live.unmount();
  });

  it('gives the same subscriptions for the same tables in another order', async () => {
    const { useQuery, notifyTable } = await fresh(true);
    const queryFn = vi.fn(async () => 'x');
    const live = renderLive(({ dep }) =>
      useQuery(queryFn, [], dep ? ['invoices', 'quotes'] : ['quotes', 'invoices']),
    );
    await settle();
    live.rerender(1);
    await settle();
    expect(queryFn).toHaveBeenCalledTimes(1);
    act(() => notifyTable('invoices'));
    await settle();
    expect(queryFn).toHaveBeenCalledTimes(2);
    live.unmount();
  });

  it('never lets a slow earlier run overwrite the answer of a later one', async () => {
    const { useQuery, notifyTable } = await fresh(true);
    const runs: Array<ReturnType<typeof deferred<string>>> = [];
    const live = renderLive(() =>
      useQuery(
        () => {
          const run = deferred<string>();
          runs.push(run);
          return run.promise;
        },
        [],
        ['contacts'],
      ),
    );
    await settle();
    act(() => notifyTable('contacts'));
    await settle();
    expect(runs).toHaveLength(2);
    runs[1].resolve('after the write');
    await settle();
    runs[0].resolve('before the write');
    await settle();
    expect(live.latest()).toBe('after the write');
    expect(live.seen).not.toContain('before the write');
    live.unmount();
  });

  it('keeps the previous value after a failed run and logs the failure', async () => {
    const { useQuery, notifyTable } = await fresh(true);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    let fail = false;
    const live = renderLive(() =>
      useQuery(
        async () => {
          if (fail) throw 'DB not initialized';
          return ['kept'];
        },
        [],
        ['items'],
      ),
    );
    await settle();
    fail = true;
    act(() => notifyTable('items'));
    await settle();
    expect(live.latest()).toEqual(['kept']);
    expect(error).toHaveBeenCalledWith('[useQuery] query failed:', 'DB not initialized');
    live.unmount();
  });

  it('takes a function answer as the value itself', async () => {
    const { useQuery } = await fresh(true);
    const fn = () => 'called';
    const live = renderLive(() => useQuery(async () => fn, []));
    await settle();
    expect(live.latest()).toBe(fn);
    live.unmount();
  });

  it('sets nothing after unmount', async () => {
    const { useQuery } = await fresh(true);
    const answer = deferred<string>();
    const live = renderLive(() => useQuery(() => answer.promise, []));
    await settle();
    live.unmount();
    answer.resolve('late');
    await settle();
    expect(live.seen).not.toContain('late');
  });
});

describe('useQuery with a short first read', () => {
  /** A list query whose short and whole reads answer when the test says, recording each read. */
  function stagedList(pageSize = 2) {
    const reads: Array<{
      kind: 'short' | 'whole';
      dep: number;
      answer: ReturnType<typeof deferred<string[]>>;
    }> = [];
    const read = (kind: 'short' | 'whole', dep: number) => {
      const answer = deferred<string[]>();
      reads.push({ kind, dep, answer });
      return answer.promise;
    };
    const firstRead = (dep: number) => ({
      read: () => read('short', dep),
      isWhole: (answer: string[]) => answer.length < pageSize,
    });
    return { reads, read, firstRead, kinds: () => reads.map((r) => `${r.kind} ${r.dep}`) };
  }

  /** The staged query of a list, mounted with the database ready; re-run on changes of "invoices". */
  async function mountStaged() {
    const { useQuery, notifyTable } = await fresh(true);
    const list = stagedList();
    const live = renderLive(({ dep }) =>
      useQuery(() => list.read('whole', dep), [dep], ['invoices'], list.firstRead(dep)),
    );
    await settle();
    /** Answers the k-th read and lets the component take the answer. */
    const answer = async (k: number, value: string[]) => {
      list.reads[k].answer.resolve(value);
      await settle();
    };
    const notify = async () => {
      act(() => notifyTable('invoices'));
      await settle();
    };
    return { list, live, answer, notify };
  }

  it('shows the short answer, then the whole one; a notification reads only the whole list', async () => {
    const { list, live, answer, notify } = await mountStaged();
    expect(live.latest()).toEqual({ value: undefined, complete: false, failure: null });
    await answer(0, ['c', 'b']);
    expect(live.latest()).toEqual({ value: ['c', 'b'], complete: false, failure: null });
    await answer(1, ['c', 'b', 'a']);
    expect(live.latest()).toEqual({ value: ['c', 'b', 'a'], complete: true, failure: null });
    await notify();
    await answer(2, ['d', 'c', 'b', 'a']);
    expect(live.latest()).toEqual({ value: ['d', 'c', 'b', 'a'], complete: true, failure: null });
    expect(list.kinds()).toEqual(['short 0', 'whole 0', 'whole 0']);
    live.unmount();
  });

  it('reads a short answer that already is the whole list once', async () => {
    const { list, live, answer } = await mountStaged();
    await answer(0, ['a']);
    expect(live.latest()).toEqual({ value: ['a'], complete: true, failure: null });
    expect(list.kinds()).toEqual(['short 0']);
    live.unmount();
  });

  it('starts with the short read again when deps change, keeping the old answer meanwhile', async () => {
    const { list, live, answer } = await mountStaged();
    await answer(0, ['a']);
    live.rerender(1);
    await settle();
    expect(live.latest()).toEqual({ value: ['a'], complete: true, failure: null });
    await answer(1, ['q2', 'q1']);
    expect(live.latest()).toEqual({ value: ['q2', 'q1'], complete: false, failure: null });
    expect(list.kinds()).toEqual(['short 0', 'short 1', 'whole 1']);
    live.unmount();
  });

  it('gives the text of a failed read with the last good answer, and drops it at the next answer', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { list, live, answer, notify } = await mountStaged();
    await answer(0, ['a']);
    await notify();
    list.reads[1].answer.reject('database disk image is malformed');
    await settle();
    expect(live.latest()).toEqual({
      value: ['a'],
      complete: true,
      failure: 'database disk image is malformed',
    });
    await notify();
    await answer(2, ['b', 'a']);
    expect(live.latest()).toEqual({ value: ['b', 'a'], complete: true, failure: null });
    live.unmount();
  });

  it('applies neither stage of a run that a later run overtook', async () => {
    const { list, live, answer, notify } = await mountStaged();
    // A write before anything was shown: the second run takes the short read too.
    await notify();
    await answer(1, ['new', 'b']);
    await answer(0, ['old', 'b']);
    expect(live.seen).not.toContainEqual({ value: ['old', 'b'], complete: false, failure: null });
    expect(list.kinds()).toEqual(['short 0', 'short 0', 'whole 0']);
    await answer(2, ['new', 'b', 'a']);
    expect(live.latest()).toEqual({ value: ['new', 'b', 'a'], complete: true, failure: null });
    live.unmount();
  });
});
