// Window suites: the real application started by WebKitWebDriver with
// --automation, with its own configuration folder, prepared dialog answers,
// a downloads folder, its log and its exit status.
//
//   const app = await startApp({ rememberedFolder, dialogAnswers, env });
//   app.api     records through the page's bridge (put, seed, get, query, all, count, delete, call)
//   app.ui      user steps in the window (open, go, click, fill, select, expectToast, ...)
//   app.invoke  one bridge call as the page sees it ({ ok, value } or { ok: false, error, type })
//   app.execute / executeAsync / waitFor   scripts in the page
//   await putAllInPage(app, table, records) many records stored from inside the page
//   app.screenshot(timeoutMs)              the driver's screenshot of the page (base64 PNG)
//   app.log() / waitForLog(text)           what the application wrote
//   await app.stop()    ends the session, waits for the application and its helpers, removes the folders;
//                       fails when the application ended badly (see badEnd)
//
// A suite that needs an opened data folder passes `rememberedFolder`
// (a folder from makeHomeFolder, exported here) and waits with `app.ui.ready()`.
// Most suites share one application for all their tests:
//
//   const app = useApp({ home: 'window', seed: { contacts: [ana] } });
//   it('...', async () => { await app.ui.open('/contacts'); ... app.dataFolder ... });
//
// useApp starts it before the suite's tests (with its folder opened and the
// records stored) and stops it and removes the folder after them.
import { spawn, execFile, type ChildProcess } from 'node:child_process';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { promisify } from 'node:util';
import { afterAll, beforeAll } from 'vitest';
import { hostApi, type HostApi, type HostRecord } from '../../ui/data/testing/hostApi';
import { suiteValue } from '../../ui/data/testing/suiteValue';
import { parkPointer } from './pointer';
import { windowUi, type WindowUi } from './ui';
import {
  driverRequest,
  newSession,
  type ElementRef,
  type Request,
  type Session,
  type WindowRect,
} from './webdriver';

export type { ElementRef, WindowRect } from './webdriver';
// The set-up screen opens only folders under /home: the browser suites' maker serves the window too.
import { makeHomeFolder } from '../e2e/support';
export { makeHomeFolder };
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
  /**
   * Runs the application and the WebKit processes it starts on these CPUs
   * only (taskset's list, as "0,1"), as on a small or loaded machine.
   */
  cpus?: string;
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
  /** Records through the page's bridge; rejects with the host's error text. */
  api: HostApi;
  /** User steps in the window. */
  ui: WindowUi;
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
  /** The first element that matches a CSS selector, waited for up to 10 s. */
  find(selector: string): Promise<ElementRef>;
  click(element: ElementRef): Promise<void>;
  /** Later commands act inside this frame element, or in the page again with null. */
  switchToFrame(frame: ElementRef | null): Promise<void>;
  /** The computed value of a CSS property of the element. */
  cssValue(element: ElementRef, property: string): Promise<string>;
  /** Types into an element; for a file input, the text is the path of the file to choose. */
  sendKeys(element: ElementRef, text: string): Promise<void>;
  /** The driver's screenshot of the page, a base64 PNG, answered within `timeoutMs`. */
  screenshot(timeoutMs?: number): Promise<string>;
  /** The X window of the application (for xwininfo, xprop). */
  xWindow(): Promise<string>;
  /** True while the application's process runs (it has not ended, by itself or otherwise). */
  running(): boolean;
  /** Resolves with the application's exit status once it has ended. */
  exited(timeoutMs?: number): Promise<number>;
  /** Closes the window as the driver does; answers the exit status. */
  closeWindow(): Promise<number>;
  /**
   * Ends the session and the driver and removes the temporary folders;
   * rejects when the application ended badly (badEnd).
   */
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

export async function poll<T>(
  what: string,
  timeoutMs: number,
  probe: () => Promise<T | undefined> | T | undefined,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

interface LauncherFiles {
  launcher: string;
  logFile: string;
  statusFile: string;
  pidFile: string;
}

/**
 * The launcher the driver starts as "the browser": it runs the application
 * in a session of its own (so its WebKit helpers can be found once it has
 * ended), keeps its output in a file and records its pid and exit status.
 * A TERM from the driver is passed on.
 */
function writeLauncher(folder: string, cpus?: string): LauncherFiles {
  const logFile = join(folder, 'app.log');
  const statusFile = join(folder, 'status');
  const pidFile = join(folder, 'pid');
  const q = (s: string) => `'${s.replace(/'/g, `'\\''`)}'`;
  const launcher = join(folder, 'launch-app.sh');
  writeFileSync(
    launcher,
    [
      '#!/bin/sh',
      // Not a group leader here, so setsid runs the application in this very process.
      `setsid ${cpus ? `taskset -c ${q(cpus)} ` : ''}${q(APP)} "$@" >>${q(logFile)} 2>&1 &`,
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

/**
 * The mapped window "Brenvaldo Ostrel" of the process `pid`, if it has one.
 * Other suites' windows on the same display bear the same title: both
 * conditions must hold (`--all`; xdotool's default is either).
 */
export async function visibleXWindow(pid: number): Promise<string | undefined> {
  try {
    const { stdout } = await run('xdotool', [
      'search',
      '--all',
      '--onlyvisible',
      '--pid',
      String(pid),
      '--name',
      '^Brenvaldo Ostrel$',
    ]);
    return stdout.trim().split('\n')[0] || undefined;
  } catch {
    return undefined; // xdotool ends with 1 when no window matches
  }
}

/** The live (not yet reaped or zombie) processes of a session. */
export function sessionMembers(sid: number): number[] {
  const members: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat: string;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // ended meanwhile
    }
    // pid (comm) state ppid pgrp session ...; comm may hold spaces and parentheses.
    const [state, , , session] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(session) === sid && state !== 'Z' && state !== 'X') members.push(Number(entry));
  }
  return members;
}

/** Waits until the session's last process has ended, ending stragglers after `timeoutMs`. */
export async function sessionEnded(sid: number, timeoutMs: number): Promise<void> {
  const ended = () => (sessionMembers(sid).length === 0 ? true : undefined);
  try {
    await poll(`the processes of session ${sid} to end`, timeoutMs, ended);
  } catch {
    for (const pid of sessionMembers(sid)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already ended
      }
    }
    await poll(`the processes of session ${sid} to end after KILL`, 5_000, ended);
  }
}

/**
 * Two of the CPUs this process may run on (taskset's list), as on a small
 * machine, or the one there is; undefined (no pinning) when the list cannot
 * be read. A container may allow CPUs other than 0 and 1.
 */
export function twoCpus(): string | undefined {
  let allowed: string | undefined;
  try {
    allowed = /^Cpus_allowed_list:\s*(\S+)$/m.exec(readFileSync('/proc/self/status', 'utf8'))?.[1];
  } catch {
    return undefined;
  }
  if (!allowed) return undefined;
  const cpus: number[] = [];
  for (const part of allowed.split(',')) {
    const [from, to = from] = part.split('-').map(Number);
    for (let cpu = from; cpu <= to && cpus.length < 2; cpu++) cpus.push(cpu);
  }
  return cpus.length ? cpus.join(',') : undefined;
}

const SIGNALS: Record<number, string> = {
  4: 'SIGILL',
  5: 'SIGTRAP',
  6: 'SIGABRT',
  7: 'SIGBUS',
  9: 'SIGKILL',
  11: 'SIGSEGV',
  15: 'SIGTERM',
};

/**
 * Why an application that was asked to end (its session ended or its window
 * closed) ended badly, if it did: no end at all, an exit status other than 0
 * (133 is SIGTRAP, 139 SIGSEGV), or WebKit's allocator panic in its log,
 * which may precede an otherwise quiet end.
 */
export function badEnd(status: number | undefined, log: string): string | undefined {
  const tail = () => `; the end of its log:\n${log.split('\n').slice(-30).join('\n')}`;
  if (status === undefined) return `the application did not end after its session${tail()}`;
  if (status !== 0) {
    const signal = status > 128 ? (SIGNALS[status - 128] ?? `signal ${status - 128}`) : undefined;
    return `the application ended with status ${status}${signal ? ` (${signal})` : ''}${tail()}`;
  }
  const panic = log.split('\n').find((line) => line.includes('pas panic'));
  if (panic) return `the application's log holds "${panic.trim()}"${tail()}`;
  return undefined;
}

/** The kernel's log as lines, or undefined when it cannot be read. */
export async function kernelLog(): Promise<string[] | undefined> {
  try {
    const { stdout } = await run('dmesg', [], { maxBuffer: 64 * 1024 * 1024 });
    return stdout.split('\n');
  } catch {
    return undefined;
  }
}

/**
 * The lines of the kernel's log after its first `from` lines that tell of
 * one of the processes `pids` ending on a fault ("name[pid]: segfault at
 * ...", "traps: name[pid] ...").
 */
export function faultsInKernelLog(lines: string[], from: number, pids: number[]): string[] {
  return lines
    .slice(from)
    .filter(
      (line) =>
        /segfault|traps:|general protection/.test(line) && pids.some((pid) => line.includes(`[${pid}]`)),
    );
}

/** The temporary folders of one application, removed when it stops, and its launcher's files. */
interface AppFolders {
  work: string;
  configHome: string;
  configDir: string;
  downloadDir: string;
  launch: LauncherFiles;
}

/** The configuration folder (with the remembered data folder, if any) and the launcher. */
function prepareFolders(options: AppOptions): AppFolders {
  const work = mkdtempSync(join(tmpdir(), 'brenvaldo-app-'));
  const configHome = join(work, 'config');
  const configDir = join(configHome, 'com.brenvaldo.ostrel');
  const downloadDir = options.downloadDir ?? join(work, 'downloads');
  mkdirSync(configHome, { recursive: true });
  if (options.rememberedFolder) {
    mkdirSync(configDir, { recursive: true });
    writeFileSync(join(configDir, 'data_path.txt'), options.rememberedFolder);
  }
  return { work, configHome, configDir, downloadDir, launch: writeLauncher(work, options.cpus) };
}

/** The driver's environment, which the application inherits. */
function appEnv(folders: AppFolders, options: AppOptions): Record<string, string> {
  return {
    ...(process.env as Record<string, string>),
    XDG_CONFIG_HOME: folders.configHome,
    XDG_DATA_HOME: join(folders.work, 'data'),
    XDG_CACHE_HOME: join(folders.work, 'cache'),
    MESA_SHADER_CACHE_DISABLE: 'true',
    BRENVALDO_LOG_STYLE: 'never',
    BRENVALDO_DOWNLOAD_DIR: folders.downloadDir,
    BRENVALDO_DIALOG_ANSWERS: JSON.stringify(options.dialogAnswers ?? []),
    // The window runs in the Spanish locale of its users (scripts/setup makes it).
    LANG: 'es_ES.UTF-8',
    LC_ALL: 'es_ES.UTF-8',
    LANGUAGE: 'es_ES:es',
    ...options.env,
  };
}

interface Driver {
  process: ChildProcess;
  request: Request;
  /** What the driver wrote to standard error so far. */
  log(): string;
}

async function startDriver(env: Record<string, string>): Promise<Driver> {
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let log = '';
  driver.stderr!.on('data', (d) => (log += d));
  return { process: driver, request: driverRequest(`http://127.0.0.1:${port}`), log: () => log };
}

/** The text of a file the application or its launcher writes; empty until it is there. */
const fileText = (file: string) => (existsSync(file) ? readFileSync(file, 'utf8') : '');

/**
 * Ends the driver and the application, then waits for the application
 * and every helper process it started (WebKit's web and network
 * processes outlive it for a moment and still write their caches and
 * storage into `work`), and only then removes the folders.
 */
async function stopProcesses(driver: ChildProcess, folders: AppFolders): Promise<void> {
  if (driver.exitCode === null && driver.signalCode === null) {
    const driverEnded = new Promise((r) => driver.once('exit', r));
    driver.kill('SIGTERM');
    const late = setTimeout(() => driver.kill('SIGKILL'), 5_000);
    await driverEnded;
    clearTimeout(late);
  }
  const pid = Number(fileText(folders.launch.pidFile).trim());
  if (pid > 0) {
    try {
      process.kill(pid, 'SIGTERM');
    } catch {
      // already ended
    }
    await sessionEnded(pid, 10_000);
  }
  rmSync(folders.work, { recursive: true, force: true });
}

/** Waits for the driver to answer, then opens the session, which starts the application. */
async function openSession(driver: Driver, launcher: string, options: AppOptions): Promise<Session> {
  await poll('the driver', 10_000, async () => {
    if (driver.process.exitCode !== null) throw new Error(`WebKitWebDriver exited: ${driver.log()}`);
    try {
      const status = await driver.request('GET', '/status', undefined, 1_000);
      return status?.ready ? true : undefined;
    } catch {
      return undefined;
    }
  });
  // Without --automation the application would never answer: the
  // client-side time-out keeps a broken start from hanging the suite.
  return newSession(driver.request, {
    alwaysMatch: {
      'webkitgtk:browserOptions': {
        binary: launcher,
        args: ['--automation'],
      },
      unhandledPromptBehavior: options.prompts ?? 'accept',
    },
  });
}

/** Bridge calls and polled expressions, run as scripts in the page. */
function pageScripts(session: Session) {
  const invoke = <T>(cmd: string, args: Record<string, unknown> = {}) =>
    session.executeAsync<Settled<T>>(
      `const done = arguments[arguments.length - 1];
       window.__BRENVALDO_BRIDGE__.invoke(arguments[0], arguments[1]).then(
         (value) => done({ ok: true, value }),
         (error) => done({ ok: false, error, type: typeof error }));`,
      cmd,
      args,
    );
  const waitFor = <T>(expression: string, timeoutMs = 10_000) =>
    poll<T>(expression, timeoutMs, async () => {
      const value = await session.execute<T>(`return (${expression});`);
      return value ? value : undefined;
    });
  const api = hostApi(async <T>(cmd: string, args?: Record<string, unknown>) => {
    const settled = await invoke<T>(cmd, args);
    if (!settled.ok) throw settled.error;
    return settled.value;
  });
  return { invoke, waitFor, api };
}

/** The application's process as its launcher records it: its log, its window, its end. */
function appProcess(launch: LauncherFiles, pid: number) {
  const log = () => fileText(launch.logFile);
  const status = () =>
    existsSync(launch.statusFile) ? Number(readFileSync(launch.statusFile, 'utf8').trim()) : undefined;
  return {
    log,
    async waitForLog(pattern: string | RegExp, timeoutMs = 10_000) {
      const matches = (text: string) =>
        typeof pattern === 'string' ? text.includes(pattern) : pattern.test(text);
      return poll(`log ${pattern}`, timeoutMs, () => {
        const text = log();
        return matches(text) ? text : undefined;
      });
    },
    // Asked again for a few seconds: one search can end in an X error when it
    // meets another suite's window closing on the shared display.
    async xWindow() {
      return poll(`a visible window of the application (${pid})`, 5_000, () => visibleXWindow(pid));
    },
    running() {
      if (status() !== undefined) return false;
      try {
        process.kill(pid, 0);
        return true;
      } catch {
        return false;
      }
    },
    exited(timeoutMs = 15_000) {
      return poll('the application to end', timeoutMs, status);
    },
  };
}

/**
 * Ends the session, unless the window was closed already. Ending it closes
 * the window, which ends the process: its status is read before the
 * clean-up stops what is left. Rejects when the application ended badly.
 */
async function stopApp(
  app: AppWindow,
  session: Session,
  windowClosed: boolean,
  stopAll: () => Promise<void>,
) {
  if (!windowClosed) {
    try {
      await session.end();
    } catch {
      // the application may have ended already
    }
  }
  let code: number | undefined;
  try {
    code = await app.exited();
  } catch {
    code = undefined;
  }
  const problem = badEnd(code, app.log());
  await stopAll();
  if (problem) throw new Error(problem);
}

/** The started application, as the suites drive it. */
function appWindow(
  session: Session,
  folders: AppFolders,
  pid: number,
  stopAll: () => Promise<void>,
): AppWindow {
  const { invoke, waitFor, api } = pageScripts(session);
  let windowClosed = false;
  const app: AppWindow = {
    configHome: folders.configHome,
    configDir: folders.configDir,
    downloadDir: folders.downloadDir,
    pid,
    api,
    ui: windowUi(session, waitFor),
    ...appProcess(folders.launch, pid),
    execute: session.execute,
    executeAsync: session.executeAsync,
    invoke,
    waitFor,
    title: session.title,
    url: session.url,
    windowRect: session.windowRect,
    setWindowRect: session.setWindowRect,
    // A screen is fetched on its first visit: the element is waited for, as the steps of ui wait for theirs.
    async find(selector) {
      await waitFor(`document.querySelector(${JSON.stringify(selector)})`);
      return session.find(selector);
    },
    click: session.click,
    switchToFrame: session.switchToFrame,
    cssValue: session.cssValue,
    sendKeys: session.sendKeys,
    screenshot: session.screenshot,
    async closeWindow() {
      await session.closeWindow();
      const code = await app.exited();
      windowClosed = true;
      return code;
    },
    stop: () => stopApp(app, session, windowClosed, stopAll),
  };
  return app;
}

export async function startApp(options: AppOptions = {}): Promise<AppWindow> {
  // First, so a failing xdotool leaves nothing running (see pointer.ts).
  await parkPointer();
  const folders = prepareFolders(options);
  const driver = await startDriver(appEnv(folders, options));
  const stopAll = () => stopProcesses(driver.process, folders);
  let session: Session;
  try {
    session = await openSession(driver, folders.launch.launcher, options);
  } catch (e) {
    const log = fileText(folders.launch.logFile);
    // The start's own failure is the one to report: a clean-up that fails
    // as well is added to it, never put in its place.
    let cleanUp = '';
    try {
      await stopAll();
    } catch (stopError) {
      cleanUp = `\nthe clean-up failed as well: ${(stopError as Error).message}`;
    }
    throw new Error(
      `the application did not start: ${(e as Error).message}\n${log}\n${driver.log()}${cleanUp}`,
    );
  }
  const pid = Number(readFileSync(folders.launch.pidFile, 'utf8').trim());
  return appWindow(session, folders, pid, stopAll);
}

/**
 * Stores many records from inside the page, a few writes in flight, in one
 * script per block of 500 (a bridge call per script would take minutes).
 */
export async function putAllInPage(
  app: AppWindow,
  table: string,
  records: readonly HostRecord[],
): Promise<void> {
  for (let from = 0; from < records.length; from += 500) {
    const answer = await app.executeAsync(
      `const [table, records, done] = arguments;
       let next = 0;
       const write = async () => {
         while (next < records.length) {
           const data = records[next++];
           await window.__BRENVALDO_BRIDGE__.invoke('db_put', { table, id: data.id, data });
         }
       };
       Promise.all(Array.from({ length: 16 }, write)).then(() => done(true), (e) => done(String(e)));`,
      table,
      records.slice(from, from + 500),
    );
    if (answer !== true) throw new Error(`storing ${table} failed: ${String(answer)}`);
  }
}

export interface SuiteOptions extends Omit<AppOptions, 'rememberedFolder'> {
  /** The prefix of a fresh data folder under /home that the application opens at start. */
  home?: string;
  /** Records stored through the bridge once the folder is open, table by table. */
  seed?: Record<string, HostRecord[]>;
}

/** The suite's application, with the data folder it opened (`home`). */
export interface OpenedWindow extends AppWindow {
  dataFolder: string;
}

/**
 * One application for the tests of the enclosing suite (or file): started
 * in its beforeAll, stopped and its folder removed in its afterAll. The
 * answer stands for the started application from the suite's hooks and
 * tests on, so the tests read as with the application itself. Options that
 * name what earlier hooks make (a desktop, files to pick) are given as a
 * function, read when the application starts.
 */
export function useApp(options: SuiteOptions | (() => SuiteOptions) = {}): OpenedWindow {
  let started: AppWindow | undefined;
  let dataFolder = '';
  beforeAll(async () => {
    const { home, seed, ...appOptions } = typeof options === 'function' ? options() : options;
    if (home === undefined) {
      started = await startApp(appOptions);
      return;
    }
    dataFolder = makeHomeFolder(home);
    started = await startApp({ ...appOptions, rememberedFolder: dataFolder });
    await started.ui.ready();
    if (seed) await started.api.seed(seed);
  });
  afterAll(async () => {
    await started?.stop();
    if (dataFolder) rmSync(dataFolder, { recursive: true, force: true });
  });
  return suiteValue<OpenedWindow>("the suite's application", () => started, { dataFolder: () => dataFolder });
}
