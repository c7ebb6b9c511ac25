// Readiness of the database, kept here and nowhere else: the page's flag
// (false until the set-up screen has opened and verified the database) and the
// adapter's own mark, which only this module sets. The flag lives on the
// window as well, so every copy of this module in one page load agrees, and a
// reload starts again from false.
import { useSyncExternalStore } from 'react';
import type { DataAdapter } from './types';

type Listener = () => void;

let ready = typeof window !== 'undefined' && window.__BRENVALDO_DB_READY__ === true;
const listeners = new Set<Listener>();

export function isDbReady(): boolean {
  return ready;
}

export function setDbReady(value: boolean): void {
  if (value === ready) return;
  ready = value;
  window.__BRENVALDO_DB_READY__ = value;
  const waiting = Array.from(listeners);
  listeners.clear();
  for (const listener of waiting) {
    try {
      listener();
    } catch (e) {
      console.error('[db-state] listener error:', e);
    }
  }
}

/**
 * The database has been verified: the adapter is marked ready first, so that
 * whatever runs when the page's flag turns true finds it usable. `beforeFlag`
 * runs between the two (the set-up screen notes a recovery there).
 */
export function markDatabaseReady(adapter: DataAdapter, beforeFlag?: () => void): void {
  adapter.markReady();
  beforeFlag?.();
  setDbReady(true);
}

/** An adapter created after the page became ready (a second copy of the interface) takes the page's readiness. */
export function adoptReadiness(adapter: DataAdapter): void {
  if (ready && !adapter.isReady()) adapter.markReady();
}

function nextFrame(callback: () => void): () => void {
  if (typeof requestAnimationFrame === 'function') {
    const frame = requestAnimationFrame(() => callback());
    return () => cancelAnimationFrame(frame);
  }
  const timer = setTimeout(callback, 16);
  return () => clearTimeout(timer);
}

/** Runs the callback once the database is ready (on the next frame when it already is). Returns a canceller. */
export function onDbReady(callback: Listener): () => void {
  if (ready) return nextFrame(callback);
  listeners.add(callback);
  return () => {
    listeners.delete(callback);
  };
}

function subscribeToReadiness(changed: Listener): () => void {
  if (ready) return () => {};
  listeners.add(changed);
  return () => {
    listeners.delete(changed);
  };
}

/**
 * For components: false until the database is ready, then true. Read as an
 * outside store, so the flag's change is drawn in the same task that sets
 * it (the application replaces the set-up screen without another paint of it
 * in between).
 */
export function useDbReady(): boolean {
  return useSyncExternalStore(subscribeToReadiness, isDbReady, isDbReady);
}
