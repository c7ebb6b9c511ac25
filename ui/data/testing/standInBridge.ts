// A stand-in for the page bridge: it records every call in order and answers
// each one as the host's bridge does, with a value or a rejection carrying the
// plain error text. Tests without a host answer from a function or a table of
// handlers; a test against a real host (./devHost) puts it in front of that
// host's bridge to refuse or hold chosen calls.
//
//   const bridge = installBridge({ init_data_folder: ({ path }) => ({ path, ... }) });
//   const bridge = installBridge((cmd, args) => (refuse(cmd) ? Promise.reject('disk full') : real.invoke(cmd, args)));
//   bridge.calls                 every { cmd, args } in order; clear it with `calls.length = 0`
//   bridge.argsOf('db_put')      the arguments of every call of one command
//   bridge.remove()              puts back the bridge that was there before, or none
import type { HostBridge } from '../types';

export interface BridgeCall {
  cmd: string;
  args: Record<string, unknown>;
}

/** Answers one call with a value or a promise of one; a throw or a rejection is the host's refusal. */
export type BridgeAnswer = (cmd: string, args: Record<string, unknown>) => unknown;

/** One handler per command; a command without one is refused as the host refuses an unknown name. */
export type BridgeHandlers = Record<string, (args: Record<string, unknown>) => unknown>;

export interface StandInBridge {
  calls: BridgeCall[];
  argsOf(cmd: string): Record<string, unknown>[];
  remove(): void;
}

export function installBridge(answer: BridgeAnswer | BridgeHandlers): StandInBridge {
  const answerOf: BridgeAnswer =
    typeof answer === 'function'
      ? answer
      : (cmd, args) => {
          const handler = answer[cmd];
          if (!handler) throw `Command ${cmd} not found`;
          return handler(args);
        };
  const calls: BridgeCall[] = [];
  const bridge: HostBridge = {
    invoke: async (cmd, args = {}) => {
      calls.push({ cmd, args });
      return answerOf(cmd, args);
    },
  };
  const before = Object.getOwnPropertyDescriptor(window, '__BRENVALDO_BRIDGE__');
  Object.defineProperty(window, '__BRENVALDO_BRIDGE__', {
    value: bridge,
    configurable: true,
    writable: true,
  });
  return {
    calls,
    argsOf: (cmd) => calls.filter((call) => call.cmd === cmd).map((call) => call.args),
    remove() {
      if (window.__BRENVALDO_BRIDGE__ !== bridge) return;
      if (before) Object.defineProperty(window, '__BRENVALDO_BRIDGE__', before);
      else delete window.__BRENVALDO_BRIDGE__;
    },
  };
}
