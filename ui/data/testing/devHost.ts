// A real host for Vitest tests: starts the development server on a free port
// with its own configuration and data folders, installs the page bridge over
// its /ipc, opens the data folder and makes the adapter ready, exactly as the
// set-up screen does. Only for tests (it spawns a process).
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setDbReady } from '../dbState';
import { initAdapter } from '../registry';
import type { DataAdapter } from '../types';

export interface TestHostOptions {
  /** Open the data folder, verify and mark the adapter and the page ready (default true). */
  ready?: boolean;
  /** Extra environment for the server, e.g. BRENVALDO_DOWNLOAD_DIR. */
  env?: Record<string, string>;
}

export interface HostCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface TestHost {
  url: string;
  /** Calls the host directly; resolves with the value or rejects with the error text. */
  ipc<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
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
  stop(): Promise<void>;
}

function devServerPath(): string {
  return process.env.BRENVALDO_DEVSERVER ?? resolve(__dirname, '../../../build/brenvaldo-devserver');
}

function waitForPort(child: ChildProcess, stderr: () => string): Promise<number> {
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`devserver did not start: ${stderr()}`)), 15_000);
    child.stdout!.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    child.once('error', (e) => {
      clearTimeout(timer);
      reject(e);
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`devserver exited with ${code}: ${stderr()}`));
    });
  });
}

export async function startTestHost(options: TestHostOptions = {}): Promise<TestHost> {
  const configHome = mkdtempSync(join(tmpdir(), 'brenvaldo-config-'));
  const dataFolder = mkdtempSync(join(tmpdir(), 'brenvaldo-data-'));
  const child = spawn(devServerPath(), ['--port', '0'], {
    env: { ...process.env, XDG_CONFIG_HOME: configHome, BRENVALDO_LOG_STYLE: 'never', ...options.env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr!.on('data', (d) => (stderr += d));
  const killOnExit = () => child.kill('SIGKILL');
  process.once('exit', killOnExit);

  const cleanUp = () => {
    rmSync(configHome, { recursive: true, force: true });
    rmSync(dataFolder, { recursive: true, force: true });
  };
  let port: number;
  try {
    port = await waitForPort(child, () => stderr);
  } catch (e) {
    child.kill('SIGKILL');
    process.removeListener('exit', killOnExit);
    cleanUp();
    throw e;
  }
  const url = `http://127.0.0.1:${port}`;

  async function ipc<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
    const res = await fetch(`${url}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Origin: url },
      body: JSON.stringify({ cmd, args }),
    });
    if (!res.ok) throw `HTTP ${res.status}: ${await res.text()}`;
    const envelope = (await res.json()) as { ok: boolean; value?: T; error?: string };
    if (!envelope.ok) throw envelope.error;
    return envelope.value as T;
  }

  const calls: HostCall[] = [];
  // Like the real bridge: JSON in, JSON out, rejections as plain texts.
  const bridge = {
    invoke(cmd: string, args: Record<string, unknown> = {}) {
      const sent = JSON.parse(JSON.stringify(args)) as Record<string, unknown>;
      calls.push({ cmd, args: sent });
      return ipc(cmd, sent);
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
    dataFolder,
    configHome,
    calls,
    dbPath: null,
    adapter: null,
    async stop() {
      if (window.__BRENVALDO_BRIDGE__ === bridge) delete window.__BRENVALDO_BRIDGE__;
      process.removeListener('exit', killOnExit);
      if (child.exitCode === null && child.signalCode === null) {
        const exited = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await exited;
      }
      cleanUp();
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
