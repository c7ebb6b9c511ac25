// Helpers for window suites: the real application started by WebKitWebDriver
// with --automation, its own configuration folder, prepared dialog answers,
// a downloads folder, its log and its exit status.
import { spawn, execFile, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { promisify } from 'node:util';

export const APP = process.env.BRENVALDO_APP ?? resolve(__dirname, '../../build/brenvaldo-ostrel');
const DRIVER = process.env.WEBKIT_WEBDRIVER ?? 'WebKitWebDriver';
const run = promisify(execFile);

export interface AppOptions {
  /** A data folder to remember in data_path.txt before the application starts. */
  rememberedFolder?: string;
  /** Answers of the dialogs, in order: a path, a list of paths, or null (cancel). */
  dialogAnswers?: (string | string[] | null)[];
  /** Where downloads go; a fresh folder by default. */
  downloadDir?: string;
  /** How the driver answers window.confirm and the like; accepted by default. */
  prompts?: 'accept' | 'dismiss';
  /** More environment for the application. */
  env?: Record<string, string>;
}

export interface WindowRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** A bridge call's outcome as the page saw it. */
export type Settled<T = unknown> = { ok: true; value: T } | { ok: false; error: unknown; type: string };

export interface AppWindow {
  /** $XDG_CONFIG_HOME of the application; its folder com.brenvaldo.ostrel holds data_path.txt. */
  configHome: string;
  configDir: string;
  downloadDir: string;
  /** The application's process id (from its launcher). */
  pid: number;
  /** Everything the application wrote to standard output and error so far. */
  log(): string;
  /** Waits until the log matches; answers the whole log. */
  waitForLog(pattern: string | RegExp, timeoutMs?: number): Promise<string>;
  /** Runs a script in the page (its body; `arguments` holds the args) and answers its result. */
  execute<T = unknown>(script: string, ...args: unknown[]): Promise<T>;
  /** Like execute, for a script that calls `arguments[arguments.length - 1]` with its result. */
  executeAsync<T = unknown>(script: string, ...args: unknown[]): Promise<T>;
  /** Calls window.__BRENVALDO_BRIDGE__.invoke in the page. */
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<Settled<T>>;
  /** Polls a page expression until it is truthy; answers its value. */
  waitFor<T = unknown>(expression: string, timeoutMs?: number): Promise<T>;
  title(): Promise<string>;
  url(): Promise<string>;
  windowRect(): Promise<WindowRect>;
  setWindowRect(rect: Partial<WindowRect>): Promise<WindowRect>;
  /** A WebDriver element reference of the first match of a CSS selector. */
  find(selector: string): Promise<string>;
  click(element: string): Promise<void>;
  /** Types into an element; for a file input, the text is the path of the file to choose. */
  sendKeys(element: string, text: string): Promise<void>;
  /** The X window of the application (for xwininfo, xprop). */
  xWindow(): Promise<string>;
  /** Resolves with the application's exit status once it has ended. */
  exited(timeoutMs?: number): Promise<number>;
  /** Closes the window as the driver does; answers the exit status. */
  closeWindow(): Promise<number>;
  /** Ends the session and the driver and removes the temporary folders. */
  stop(): Promise<void>;
}

async function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolvePort(port));
    });
  });
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function poll<T>(what: string, timeoutMs: number, probe: () => Promise<T | undefined> | T | undefined) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

/**
 * The launcher the driver starts as "the browser": it runs the application
 * with the driver's arguments, keeps its output in a file and records its pid
 * and exit status. A TERM from the driver is passed on.
 */
function writeLauncher(folder: string): {
  launcher: string;
  logFile: string;
  statusFile: string;
  pidFile: string;
} {
  const logFile = join(folder, 'app.log');
  const statusFile = join(folder, 'status');
  const pidFile = join(folder, 'pid');
  const q = (s: string) => `'${s.replace(/'/g, `'\\''`)}'`;
  const launcher = join(folder, 'launch-app.sh');
  writeFileSync(
    launcher,
    [
      '#!/bin/sh',
      `${q(APP)} "$@" >>${q(logFile)} 2>&1 &`,
      'child=$!',
      `echo "$child" > ${q(pidFile)}`,
      "trap 'kill -TERM $child 2>/dev/null' TERM INT",
      'while :; do wait $child; status=$?; kill -0 $child 2>/dev/null || break; done',
      `echo "$status" > ${q(statusFile)}.tmp && mv ${q(statusFile)}.tmp ${q(statusFile)}`,
      '',
    ].join('\n'),
  );
  chmodSync(launcher, 0o755);
  return { launcher, logFile, statusFile, pidFile };
}

export async function startApp(options: AppOptions = {}): Promise<AppWindow> {
  const work = mkdtempSync(join(tmpdir(), 'brenvaldo-app-'));
  const configHome = join(work, 'config');
  const configDir = join(configHome, 'com.brenvaldo.ostrel');
  const downloadDir = options.downloadDir ?? join(work, 'downloads');
  mkdirSync(configHome, { recursive: true });
  if (options.rememberedFolder) {
    mkdirSync(configDir, { recursive: true });
    writeFileSync(join(configDir, 'data_path.txt'), options.rememberedFolder);
  }
  const { launcher, logFile, statusFile, pidFile } = writeLauncher(work);

  const port = await freePort();
  // The application inherits the driver's environment.
  const env: Record<string, string> = {
    ...(process.env as Record<string, string>),
    XDG_CONFIG_HOME: configHome,
    XDG_DATA_HOME: join(work, 'data'),
    XDG_CACHE_HOME: join(work, 'cache'),
    MESA_SHADER_CACHE_DISABLE: 'true',
    BRENVALDO_LOG_STYLE: 'never',
    BRENVALDO_DOWNLOAD_DIR: downloadDir,
    BRENVALDO_DIALOG_ANSWERS: JSON.stringify(options.dialogAnswers ?? []),
    ...options.env,
  };
  const driver: ChildProcess = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let driverLog = '';
  driver.stderr!.on('data', (d) => (driverLog += d));
  const base = `http://127.0.0.1:${port}`;

  async function call(method: string, path: string, body?: unknown, timeoutMs = 30_000) {
    const res = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const answer = (await res.json()) as { value: any };
    if (!res.ok)
      throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  let pid = 0;
  // Ends the driver and the application, waits for the application (it may
  // still write its caches), then removes the folders.
  const cleanup = async () => {
    if (driver.exitCode === null) driver.kill('SIGTERM');
    if (pid === 0 && existsSync(pidFile)) pid = Number(readFileSync(pidFile, 'utf8').trim());
    if (pid > 0) {
      try {
        process.kill(pid, 'SIGTERM');
      } catch {
        // already ended
      }
      await poll('the application to end', 10_000, () => (existsSync(statusFile) ? true : undefined)).catch(
        () => undefined,
      );
    }
    // WebKit's helper processes may outlive it for a moment.
    for (let attempt = 0; ; attempt++) {
      try {
        rmSync(work, { recursive: true, force: true });
        break;
      } catch (e) {
        if (attempt >= 20) throw e;
        await sleep(100);
      }
    }
  };

  let sessionId: string;
  try {
    await poll('the driver', 10_000, async () => {
      if (driver.exitCode !== null) throw new Error(`WebKitWebDriver exited: ${driverLog}`);
      try {
        const status = await call('GET', '/status', undefined, 1_000);
        return status?.ready ? true : undefined;
      } catch {
        return undefined;
      }
    });
    // Without --automation the application would never answer: the
    // client-side time-out keeps a broken start from hanging the suite.
    const session = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': {
            binary: launcher,
            args: ['--automation'],
          },
          unhandledPromptBehavior: options.prompts ?? 'accept',
        },
      },
    });
    sessionId = session.sessionId;
  } catch (e) {
    const log = existsSync(logFile) ? readFileSync(logFile, 'utf8') : '';
    await cleanup();
    throw new Error(`the application did not start: ${(e as Error).message}\n${log}\n${driverLog}`);
  }
  const s = `/session/${sessionId}`;
  pid = Number(readFileSync(pidFile, 'utf8').trim());
  const log = () => (existsSync(logFile) ? readFileSync(logFile, 'utf8') : '');
  const status = () => (existsSync(statusFile) ? Number(readFileSync(statusFile, 'utf8').trim()) : undefined);
  let ended = false;

  const app: AppWindow = {
    configHome,
    configDir,
    downloadDir,
    pid,
    log,
    async waitForLog(pattern, timeoutMs = 10_000) {
      const matches = (text: string) =>
        typeof pattern === 'string' ? text.includes(pattern) : pattern.test(text);
      return poll(`log ${pattern}`, timeoutMs, () => {
        const text = log();
        return matches(text) ? text : undefined;
      });
    },
    execute: (script, ...args) => call('POST', `${s}/execute/sync`, { script, args }),
    executeAsync: (script, ...args) => call('POST', `${s}/execute/async`, { script, args }),
    invoke(cmd, args = {}) {
      return app.executeAsync(
        `const done = arguments[arguments.length - 1];
         window.__BRENVALDO_BRIDGE__.invoke(arguments[0], arguments[1]).then(
           (value) => done({ ok: true, value }),
           (error) => done({ ok: false, error, type: typeof error }));`,
        cmd,
        args,
      );
    },
    async waitFor(expression, timeoutMs = 10_000) {
      return poll(expression, timeoutMs, async () => {
        const value = await app.execute(`return (${expression});`);
        return value ? (value as any) : undefined;
      });
    },
    title: () => call('GET', `${s}/title`),
    url: () => call('GET', `${s}/url`),
    windowRect: () => call('GET', `${s}/window/rect`),
    setWindowRect: (rect) => call('POST', `${s}/window/rect`, rect),
    async find(selector) {
      const found = await call('POST', `${s}/element`, {
        using: 'css selector',
        value: selector,
      });
      return Object.values(found)[0] as string;
    },
    async click(element) {
      await call('POST', `${s}/element/${element}/click`, {});
    },
    async sendKeys(element, text) {
      await call('POST', `${s}/element/${element}/value`, { text });
    },
    async xWindow() {
      const { stdout } = await run('xdotool', [
        'search',
        '--onlyvisible',
        '--pid',
        String(pid),
        '--name',
        '^Brenvaldo Ostrel$',
      ]);
      return stdout.trim().split('\n')[0];
    },
    exited(timeoutMs = 15_000) {
      return poll('the application to end', timeoutMs, status);
    },
    async closeWindow() {
      await call('DELETE', `${s}/window`);
      const code = await app.exited();
      ended = true;
      return code;
    },
    async stop() {
      if (!ended) {
        try {
          await call('DELETE', s, undefined, 10_000);
        } catch {
          // the application may have ended already
        }
      }
      await cleanup();
    },
  };
  return app;
}
