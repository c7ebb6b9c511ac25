// The toast channel: pages call showToast, the one ToastContainer shows them.
export type ToastType = 'success' | 'error' | 'info';

export interface ToastEvent {
  message: string;
  type: ToastType;
  /** Creation time in milliseconds, nudged forward so that every toast has its own id. */
  id: number;
}

type ToastListener = (toast: ToastEvent) => void;

const listeners: ToastListener[] = [];
let lastId = 0;

/** Hands a toast to every listener; without a mounted ToastContainer the toast is lost. */
export function showToast(message: string, type: ToastType = 'success'): void {
  // Two toasts in the same millisecond must not share an id, or they would expire together.
  lastId = Math.max(Date.now(), lastId + 1);
  const toast: ToastEvent = { message, type, id: lastId };
  for (const listener of listeners.slice()) listener(toast);
}

/** Registers a listener; returns the function that removes it. */
export function subscribeToasts(listener: ToastListener): () => void {
  listeners.push(listener);
  return () => {
    const at = listeners.indexOf(listener);
    if (at >= 0) listeners.splice(at, 1);
  };
}
