// The live query: a read that runs once the database is ready, again when its
// deps change, and again whenever one of its tables is notified. It gives
// undefined until the first answer, so a screen can tell "not answered yet"
// from an empty answer.
import { useCallback, useEffect, useRef, useState, type DependencyList } from 'react';
import { subscribeTable } from './changeBus';
import { isDbReady, onDbReady } from './dbState';

export function tableKey(tables?: readonly string[]): string {
  return tables && tables.length ? Array.from(tables).sort().join(',') : '';
}

export function useQuery<T>(
  queryFn: () => Promise<T>,
  deps: DependencyList = [],
  tables?: readonly string[],
): T | undefined {
  const [value, setValue] = useState<T | undefined>(undefined);
  const mounted = useRef(false);
  // Runs overlap freely; only the answer of the latest run started is applied,
  // so a slow earlier run never overwrites a newer result.
  const latestRun = useRef(0);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const run = useCallback(async () => {
    if (!isDbReady()) return;
    const runId = ++latestRun.current;
    try {
      const result = await queryFn();
      if (mounted.current && runId === latestRun.current) setValue(() => result);
    } catch (e) {
      console.error('[useQuery] query failed:', e);
    }
  }, deps);

  useEffect(() => {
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

  return value;
}
