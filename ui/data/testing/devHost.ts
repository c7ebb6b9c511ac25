// A real host for Vitest tests: starts the development server on a free port
// with its own configuration and data folders, installs the page bridge over
// its /ipc, opens the data folder and makes the adapter ready, exactly as the
// set-up screen does. `host.api` seeds and reads records past the bridge, so
// `host.calls` keeps only what the code under test sent. Only for tests (it
// spawns a process, through ./devServer).
//
//   const host = useTestHost();            one host for the file's (or the suite's) tests
//   const host = await startTestHost();    a host of the test's own, stopped by the test
import { mkdtempSync, rmSync } from 'node:fs';
import { afterAll, beforeAll, vi } from 'vitest';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setDbReady } from '../dbState';
import { initAdapter } from '../registry';
import type { DataAdapter } from '../types';
import { startDevServer } from './devServer';
import type { HostApi } from './hostApi';
import { suiteValue } from './suiteValue';

export interface TestHostOptions {
  /** Open the data folder, verify and mark the adapter and the page ready (default true). */
  ready?: boolean;
  /** Extra environment for the server, e.g. BRENVALDO_DOWNLOAD_DIR. */
  env?: Record<string, string>;
  /** Starts the server with --automation (for `commandNames`). */
  automation?: boolean;
}

export interface HostCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface TestHost {
  url: string;
  /** Calls the host directly; resolves with the value or rejects with the error text. */
  ipc<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  /** Seeds and reads back records through the host, past the page bridge (see ./hostApi). */
  api: HostApi;
  /** The temporary data folder the host opened. */
  dataFolder: string;
  /** The database file, as init_data_folder answered it (null when started with ready: false). */
  dbPath: string | null;
  /** The server's $XDG_CONFIG_HOME. */
  configHome: string;
  /** Every call that went through the page bridge, in order; clear it with `calls.length = 0`. */
  calls: HostCall[];
  /** The registered adapter (null when started with ready: false). */
  adapter: DataAdapter | null;
  /** The names of the host's commands, as its dispatcher lists them; needs `automation`. */
  commandNames(): Promise<string[]>;
  stop(): Promise<void>;
}

export async function startTestHost(options: TestHostOptions = {}): Promise<TestHost> {
  const server = await startDevServer({ env: options.env, automation: options.automation });
  const dataFolder = mkdtempSync(join(tmpdir(), 'brenvaldo-data-'));
  const { url, ipc } = server;

  const calls: HostCall[] = [];
  // Like the real bridge: the request encoded once as JSON text, JSON out,
  // rejections as plain texts. A call's args are read back from that text
  // only when a test looks at them, so a large batch is not copied again.
  const bridge = {
    invoke(cmd: string, args: Record<string, unknown> = {}) {
      const request = JSON.stringify({ cmd, args });
      let sent: Record<string, unknown> | undefined;
      calls.push({
        cmd,
        get args() {
          return (sent ??= (JSON.parse(request) as { args: Record<string, unknown> }).args);
        },
      });
      return server.ipcRequest(request);
    },
  };
  Object.defineProperty(window, '__BRENVALDO_BRIDGE__', {
    value: bridge,
    configurable: true,
    writable: false,
  });

  const host: TestHost = {
    url,
    ipc,
    api: server.api,
    dataFolder,
    configHome: server.configHome,
    calls,
    dbPath: null,
    adapter: null,
    commandNames: () => server.commandNames(),
    async stop() {
      if (window.__BRENVALDO_BRIDGE__ === bridge) delete window.__BRENVALDO_BRIDGE__;
      await server.stop();
      rmSync(dataFolder, { recursive: true, force: true });
    },
  };

  if (options.ready ?? true) {
    try {
      const info = await ipc<{ db_path: string }>('init_data_folder', { path: dataFolder });
      host.dbPath = info.db_path;
      const adapter = await initAdapter();
      await adapter.verify();
      adapter.markReady();
      setDbReady(true);
      host.adapter = adapter;
    } catch (e) {
      await host.stop();
      throw e;
    }
  }
  return host;
}

/**
 * One host for the tests of the enclosing suite (or file): started in its
 * beforeAll, stopped in its afterAll. The answer stands for the started host
 * from the suite's later hooks and its tests on. The adapter's own lines of
 * starting up are kept out of the test output.
 */
export function useTestHost(options: TestHostOptions = {}): TestHost {
  let started: TestHost | undefined;
  beforeAll(async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    started = await startTestHost(options);
  }, 60_000);
  afterAll(async () => {
    await started?.stop();
    started = undefined;
  });
  return suiteValue<TestHost>("the suite's host", () => started);
}
