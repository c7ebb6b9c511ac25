// The adapter registry: the data services (the document counters among them),
// the data-folder sequence and the backup code take the one adapter from here.
// initAdapter creates it during boot, loading the adapter module on demand.
import { adoptReadiness } from './dbState';
import type { DataAdapter } from './types';

let registered: DataAdapter | null = null;
let initialised = false;
let pending: Promise<DataAdapter> | null = null;

export function setAdapter(adapter: DataAdapter): void {
  registered = adapter;
}

export function getAdapter(): DataAdapter {
  if (!registered) throw new Error('DB adapter not initialized. Call setAdapter() first.');
  return registered;
}

/** The adapter kept on the window for the whole page load, or null before initAdapter. */
export function getSqliteAdapter(): DataAdapter | null {
  return window.__BRENVALDO_SQLITE_ADAPTER__ ?? null;
}

async function createAdapter(): Promise<DataAdapter> {
  const { SQLiteAdapter } = await import('./hostAdapter');
  console.info('[Brenvaldo] Desktop mode: using SQLiteAdapter');
  const adapter = window.__BRENVALDO_SQLITE_ADAPTER__ ?? new SQLiteAdapter();
  window.__BRENVALDO_SQLITE_ADAPTER__ = adapter;
  adoptReadiness(adapter);
  setAdapter(adapter);
  initialised = true;
  return adapter;
}

export function initAdapter(): Promise<DataAdapter> {
  if (initialised) {
    try {
      return Promise.resolve(getAdapter());
    } catch (e) {
      return Promise.reject(e);
    }
  }
  // Overlapping first calls share one load; a failed load may be retried.
  if (!pending) {
    pending = createAdapter().finally(() => {
      pending = null;
    });
  }
  return pending;
}
