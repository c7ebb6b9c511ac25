// The live query: a read that runs once the database is ready, again when its
// deps change, and again whenever one of its tables is notified. It gives
// undefined until the first answer, so a screen can tell "not answered yet"
// from an empty answer.
//
// A long list can be read in two steps: a short first read (the rows a page
// draws first) that is shown at once, then the whole list behind it. Only the
// first run after mounting or after a change of deps takes the short read;
// notifications read the whole list again.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type DependencyList } from 'react';
import { subscribeTable } from './changeBus';
import { isDbReady, onDbReady } from './dbState';
import { errorText } from './errors';

export function tableKey(tables?: readonly string[]): string {
  return tables && tables.length ? Array.from(tables).sort().join(',') : '';
}

export interface FirstRead<T> {
  /** The short read, shown before the whole answer. */
  read: () => Promise<T>;
  /** True when the short answer already is the whole one; the full read is then skipped. */
  isWhole: (answer: T) => boolean;
}

export interface StagedAnswer<T> {
  /** The latest answer; undefined before the first. */
  value: T | undefined;
  /** False while `value` holds only the short first read. */
  complete: boolean;
  /**
   * The text of the latest run's failure, null once a run has answered: a
   * list that could not be read is told apart from an empty one. `value`
   * still holds the last good answer.
   */
  failure: string | null;
}

export function useQuery<T>(
  queryFn: () => Promise<T>,
  deps?: DependencyList,
  tables?: readonly string[],
): T | undefined;
export function useQuery<T>(
  queryFn: () => Promise<T>,
  deps: DependencyList,
  tables: readonly string[] | undefined,
  firstRead: FirstRead<T>,
): StagedAnswer<T>;
export function useQuery<T>(
  queryFn: () => Promise<T>,
  deps: DependencyList = [],
  tables?: readonly string[],
  firstRead?: FirstRead<T>,
): T | undefined | StagedAnswer<T> {
  const answer = useQueryAnswer(queryFn, deps, tables, firstRead);
  return firstRead ? answer : answer.value;
}

/**
 * As useQuery, but the whole answer with the failure of the latest run, for
 * screens that must tell a list they could not read from an empty one.
 */
export function useQueryAnswer<T>(
  queryFn: () => Promise<T>,
  deps: DependencyList = [],
  tables?: readonly string[],
  firstRead?: FirstRead<T>,
): StagedAnswer<T> {
  const [answer, setAnswer] = useState<StagedAnswer<T>>({ value: undefined, complete: false, failure: null });
  const mounted = useRef(false);
  // Runs overlap freely; only the answer of the latest run started is applied,
  // so a slow earlier run never overwrites a newer result.
  const latestRun = useRef(0);

  // Layout effects: the first read is sent before the screen's first frame
  // is painted, so the host reads while the page paints.
  useLayoutEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  // Made anew, with the queryFn and firstRead of that moment, whenever deps change.
  const run = useMemo(() => {
    let answered = false;
    return async () => {
      if (!isDbReady()) return;
      const runId = ++latestRun.current;
      const current = () => mounted.current && runId === latestRun.current;
      const show = (value: T, complete: boolean) => {
        answered = true;
        setAnswer({ value, complete, failure: null });
      };
      try {
        if (firstRead && !answered) {
          const first = await firstRead.read();
          if (!current()) return;
          const whole = firstRead.isWhole(first);
          show(first, whole);
          if (whole) return;
        }
        const result = await queryFn();
        if (current()) show(result, true);
      } catch (e) {
        console.error('[useQuery] query failed:', e);
        if (current()) setAnswer((previous) => ({ ...previous, failure: errorText(e) }));
      }
    };
  }, deps);

  useLayoutEffect(() => {
    if (isDbReady()) {
      void run();
      return undefined;
    }
    let active = true;
    const cancel = onDbReady(() => {
      if (active) void run();
    });
    return () => {
      active = false;
      cancel();
    };
  }, [run]);

  const key = tableKey(tables);
  useEffect(() => {
    if (!key) return undefined;
    const unsubscribes = key.split(',').map((table) => subscribeTable(table, () => void run()));
    return () => unsubscribes.forEach((unsubscribe) => unsubscribe());
  }, [key, run]);

  return answer;
}

/**
 * A list read in two steps: first its `firstRows` first records (the same
 * read with a limit, so they are the first of the whole list in its order),
 * then the whole list. `readList` reads the whole list without a limit.
 */
export function useListQuery<T>(
  readList: (limit?: number) => Promise<T[]>,
  deps: DependencyList,
  tables: readonly string[],
  firstRows: number,
): StagedAnswer<T[]> {
  return useQueryAnswer(() => readList(), deps, tables, {
    read: () => readList(firstRows),
    // Fewer than asked for is the whole list.
    isWhole: (first) => first.length < firstRows,
  });
}
