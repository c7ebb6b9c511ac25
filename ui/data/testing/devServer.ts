// The one launcher of the development server for tests: the data-layer tests
// (./devHost) and the browser suites (tests/e2e/support) both start it here.
//
//   const server = await startDevServer({ rememberedFolder, automation, env });
//   server.url                 http://127.0.0.1:<port>
//   await server.ipc(cmd, args) the host's answer, or a rejection with its error text
//   server.api                 records through the host (see ./hostApi)
//   await server.stop()        TERM, wait for the exit, remove its configuration folder
//
// Every server has its own $XDG_CONFIG_HOME and writes plain log lines.
// Only for tests: it spawns a process.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { hostApi, type HostApi } from './hostApi';

export interface ServerOptions {
  /** A data folder to remember in data_path.txt before the server starts. */
  rememberedFolder?: string;
  /** Starts the server with --automation (the dialog-answers and command-list routes). */
  automation?: boolean;
  /** More environment for the server, e.g. BRENVALDO_DOWNLOAD_DIR. */
  env?: Record<string, string>;
}

export interface DevServer {
  url: string;
  port: number;
  /** $XDG_CONFIG_HOME of the server; its folder com.brenvaldo.ostrel holds data_path.txt. */
  configHome: string;
  configDir: string;
  /** Calls the host through POST /ipc; resolves with the value or rejects with the error text. */
  ipc<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  /** The same with the request `{"cmd": …, "args": …}` already encoded, as the page bridge sends it. */
  ipcRequest<T = unknown>(request: string): Promise<T>;
  /** Seeds and reads back records through the host. */
  api: HostApi;
  /** Queues answers for the next dialogs (a path, a list of paths, or null = cancel); needs `automation`. */
  answerDialogs(answers: (string | string[] | null)[]): Promise<void>;
  /** The names of the host's commands, as its dispatcher lists them; needs `automation`. */
  commandNames(): Promise<string[]>;
  /** Everything the server wrote to standard error so far. */
  log(): string;
  stop(): Promise<void>;
}

export function devServerPath(): string {
  return process.env.BRENVALDO_DEVSERVER ?? resolve(__dirname, '../../../build/brenvaldo-devserver');
}

function waitForPort(child: ChildProcess, stderr: () => string): Promise<number> {
  return new Promise((resolvePort, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`devserver did not start: ${stderr()}`)), 15_000);
    child.stdout!.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolvePort(Number(m[1]));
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

/** A kept-alive connection that the server closed just as it was reused, before any answer. */
function closedBeforeAnswer(error: unknown): boolean {
  return (error as { cause?: { code?: string } })?.cause?.code === 'UND_ERR_SOCKET';
}

/**
 * Sends a request from the server's own origin. fetch reuses kept-alive
 * connections and does not retry a POST when the server has just closed the
 * one it picked, which a busy machine makes likely: a request closed without
 * any answer is sent once more.
 */
async function send(
  url: string,
  init: { method: string; headers?: Record<string, string>; body?: string },
): Promise<{ status: number; text: string }> {
  const { protocol, host } = new URL(url);
  for (let attempt = 0; ; attempt++) {
    try {
      const res = await fetch(url, { ...init, headers: { ...init.headers, Origin: `${protocol}//${host}` } });
      return { status: res.status, text: await res.text() };
    } catch (error) {
      if (attempt > 0 || !closedBeforeAnswer(error)) throw error;
    }
  }
}

/** POSTs JSON. */
const post = (url: string, body: string) =>
  send(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body });

const get = (url: string) => send(url, { method: 'GET' });

export async function startDevServer(options: ServerOptions = {}): Promise<DevServer> {
  const configHome = mkdtempSync(join(tmpdir(), 'brenvaldo-config-'));
  const configDir = join(configHome, 'com.brenvaldo.ostrel');
  if (options.rememberedFolder) {
    mkdirSync(configDir, { recursive: true });
    writeFileSync(join(configDir, 'data_path.txt'), options.rememberedFolder);
  }
  const args = ['--port', '0', ...(options.automation ? ['--automation'] : [])];
  const child = spawn(devServerPath(), args, {
    env: { ...process.env, XDG_CONFIG_HOME: configHome, BRENVALDO_LOG_STYLE: 'never', ...options.env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr!.on('data', (d) => (stderr += d));
  // A test run that dies half-way must not leave the server behind.
  const killOnExit = () => child.kill('SIGKILL');
  process.once('exit', killOnExit);

  let port: number;
  try {
    port = await waitForPort(child, () => stderr);
  } catch (e) {
    child.kill('SIGKILL');
    process.removeListener('exit', killOnExit);
    rmSync(configHome, { recursive: true, force: true });
    throw e;
  }
  const url = `http://127.0.0.1:${port}`;

  async function ipc<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
    return ipcRequest<T>(JSON.stringify({ cmd, args }));
  }

  async function ipcRequest<T = unknown>(request: string): Promise<T> {
    const res = await post(`${url}/ipc`, request);
    if (res.status !== 200) throw `HTTP ${res.status}: ${res.text}`;
    const envelope = JSON.parse(res.text) as { ok: boolean; value?: T; error?: string };
    if (!envelope.ok) throw envelope.error;
    return envelope.value as T;
  }

  return {
    url,
    port,
    configHome,
    configDir,
    ipc,
    ipcRequest,
    api: hostApi(ipc),
    async answerDialogs(answers) {
      const res = await post(`${url}/__automation/dialog-answers`, JSON.stringify(answers));
      if (res.status < 200 || res.status > 299)
        throw new Error(`dialog answers refused: ${res.status} ${res.text}`);
    },
    async commandNames() {
      const res = await get(`${url}/__automation/commands`);
      if (res.status !== 200) throw new Error(`no command list: ${res.status} ${res.text}`);
      return JSON.parse(res.text) as string[];
    },
    log: () => stderr,
    async stop() {
      process.removeListener('exit', killOnExit);
      if (child.exitCode === null && child.signalCode === null) {
        const exited = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(configHome, { recursive: true, force: true });
    },
  };
}
