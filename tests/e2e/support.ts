// Helpers for browser suites: a development server with its own data and
// configuration folders, Debian's Chromium through playwright-core, and a
// page that has opened its data folder.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { chromium, type Browser, type Page } from 'playwright-core';

const DEVSERVER = process.env.BRENVALDO_DEVSERVER ?? resolve(__dirname, '../../build/brenvaldo-devserver');

export interface DevServer {
  url: string;
  port: number;
  /** $XDG_CONFIG_HOME of the server; its folder com.brenvaldo.ostrel holds data_path.txt. */
  configHome: string;
  configDir: string;
  /** Queues answers for the next dialogs (a path, a list of paths, or null = cancel); needs `automation`. */
  answerDialogs(answers: (string | string[] | null)[]): Promise<void>;
  /** Calls the host through POST /ipc; resolves with the value or rejects with the error text. */
  ipc<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  stop(): Promise<void>;
}

/** A folder under /home/<name>/ (the set-up screen refuses /tmp and /root). */
export function makeHomeFolder(prefix = 'e2e'): string {
  const base = '/home/brenvaldo-e2e';
  mkdirSync(base, { recursive: true });
  return mkdtempSync(join(base, `${prefix}-`));
}

export interface ServerOptions {
  /** A data folder to remember in data_path.txt before the server starts. */
  rememberedFolder?: string;
  /** Starts the server with --automation (the dialog-answers route). */
  automation?: boolean;
  env?: Record<string, string>;
}

export async function startDevServer(options: ServerOptions = {}): Promise<DevServer> {
  const configHome = mkdtempSync(join(tmpdir(), 'brenvaldo-config-'));
  const configDir = join(configHome, 'com.brenvaldo.ostrel');
  if (options.rememberedFolder) {
    mkdirSync(configDir, { recursive: true });
    writeFileSync(join(configDir, 'data_path.txt'), options.rememberedFolder);
  }
  const args = ['--port', '0', ...(options.automation ? ['--automation'] : [])];
  const child: ChildProcess = spawn(DEVSERVER, args, {
    env: { ...process.env, XDG_CONFIG_HOME: configHome, BRENVALDO_LOG_STYLE: 'never', ...options.env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr!.on('data', (d) => (stderr += d));
  const port = await new Promise<number>((resolvePort, reject) => {
    let out = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`devserver did not start: ${stderr}`));
    }, 15_000);
    child.stdout!.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolvePort(Number(m[1]));
      }
    });
    child.on('exit', (code) => reject(new Error(`devserver exited with ${code}: ${stderr}`)));
  });
  const url = `http://127.0.0.1:${port}`;
  return {
    url,
    port,
    configHome,
    configDir,
    async answerDialogs(answers) {
      const res = await fetch(`${url}/__automation/dialog-answers`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Origin: url },
        body: JSON.stringify(answers),
      });
      if (!res.ok) throw new Error(`dialog answers refused: ${res.status} ${await res.text()}`);
    },
    async ipc<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
      const res = await fetch(`${url}/ipc`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Origin: url },
        body: JSON.stringify({ cmd, args }),
      });
      const envelope = (await res.json()) as { ok: boolean; value?: T; error?: string };
      if (!envelope.ok) throw envelope.error;
      return envelope.value as T;
    },
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(configHome, { recursive: true, force: true });
    },
  };
}

export async function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
    ],
  });
}

/**
 * A page of the interface with its data folder opened: the folder is
 * remembered in data_path.txt before the server starts, so the set-up
 * screen opens it at once and the application frame shows.
 */
export interface OpenedApp {
  server: DevServer;
  browser: Browser;
  page: Page;
  dataFolder: string;
  close(): Promise<void>;
}

export async function openApp(
  path = '/',
  options: Omit<ServerOptions, 'rememberedFolder'> = {},
): Promise<OpenedApp> {
  const dataFolder = makeHomeFolder();
  let server: DevServer | undefined;
  let browser: Browser | undefined;
  const close = async () => {
    await browser?.close();
    await server?.stop();
    rmSync(dataFolder, { recursive: true, force: true });
  };
  try {
    server = await startDevServer({ ...options, rememberedFolder: dataFolder });
    browser = await launchBrowser();
    const page = await browser.newPage({ viewport: { width: 1280, height: 820 } });
    page.on('dialog', (d) => d.accept());
    await page.goto(server.url + path);
    await page.waitForSelector('nav', { timeout: 20_000 });
    return { server, browser, page, dataFolder, close };
  } catch (error) {
    // Never leave a server or a browser behind when the page did not open.
    await close().catch(() => undefined);
    throw error;
  }
}
