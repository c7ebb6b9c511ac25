// The database-ready flag: false until the set-up screen has opened and
// verified the database. It lives on the window as well, so every copy of
// this module in one page load agrees, and a reload starts again from false.
import { useEffect, useState } from 'react';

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

/** For components: false until the database is ready, then true. */
export function useDbReady(): boolean {
  const [value, setValue] = useState(ready);
  useEffect(() => {
    if (ready) {
      setValue(true);
      return undefined;
    }
    return onDbReady(() => setValue(true));
  }, []);
  return value;
}
