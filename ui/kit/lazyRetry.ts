// A module loaded on demand (a screen or a panel of one), tried once more
// before its failure reaches the error card. WebKit rejects an import whose
// request it cancelled (the page was stopped or left while it loaded) with
// "Importing a module script failed."; a second import of the same address
// loads it afresh.
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';

/** Long enough for the moment that cancelled the first try to have passed. */
export const RETRY_DELAY_MS = 300;

/** Runs `load`; when it rejects, waits `delayMs` and runs it once more, whose outcome stands. */
export async function loadWithRetry<T>(load: () => Promise<T>, delayMs = RETRY_DELAY_MS): Promise<T> {
  try {
    return await load();
  } catch (e) {
    console.warn('[Brenvaldo] A module failed to load; trying once more:', e);
    await new Promise((resolve) => setTimeout(resolve, delayMs));
    return load();
  }
}

/** React's lazy() over a loader that is tried twice. */
export function lazyWithRetry<P extends object>(
  load: () => Promise<{ default: ComponentType<P> }>,
  delayMs = RETRY_DELAY_MS,
): LazyExoticComponent<ComponentType<P>> {
  return lazy(() => loadWithRetry(load, delayMs));
}
