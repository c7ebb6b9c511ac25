// The page side of the bridge: every host call of the interface goes through
// here. The host rejects with a plain text; errorText turns any failure into one.
import type { HostBridge } from './types';

export type InvokeArgs = Record<string, unknown>;

function bridge(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__BRENVALDO_BRIDGE__;
}

export function invoke<T = unknown>(name: string, args: InvokeArgs = {}): Promise<T> {
  const host = bridge();
  if (!host) return Promise.reject('Host bridge not available');
  try {
    return Promise.resolve(host.invoke(name, args)) as Promise<T>;
  } catch (e) {
    return Promise.reject(errorText(e));
  }
}

/** The text of a failure: host rejections are texts already, errors give their message. */
export function errorText(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  if (e && typeof e === 'object' && typeof (e as { message?: unknown }).message === 'string') {
    return (e as { message: string }).message;
  }
  if (e === undefined) return 'Unknown error';
  try {
    const text = JSON.stringify(e);
    return text === undefined ? String(e) : text;
  } catch {
    return String(e);
  }
}
