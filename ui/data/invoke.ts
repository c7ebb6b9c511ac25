// The page side of the bridge: every host call of the interface goes through
// here, and only modules of the data layer call it. Names and arguments are
// checked against the command map when the interface is compiled; the host
// rejects with a plain text, and errorText turns any other failure into one.
import type { ArgsParameter, CommandName, CommandResult } from './commands';
import { errorText } from './errors';
import type { HostBridge } from './types';

function bridge(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__BRENVALDO_BRIDGE__;
}

export function invoke<N extends CommandName>(
  name: N,
  ...[args]: ArgsParameter<N>
): Promise<CommandResult<N>> {
  const host = bridge();
  if (!host) return Promise.reject('Host bridge not available');
  try {
    const sent = (args ?? {}) as Record<string, unknown>;
    return Promise.resolve(host.invoke(name, sent)) as Promise<CommandResult<N>>;
  } catch (e) {
    return Promise.reject(errorText(e));
  }
}
