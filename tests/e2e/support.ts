// Browser suites: the development server (the one launcher shared with the
// data-layer tests), Debian's Chromium through playwright-core, and a page
// that has opened its data folder.
//
//   const app = useApp('/contacts', { env, automation, downloads, seed });
//              one page for the file's (or the suite's) tests: opened in its
//              beforeAll, closed in its afterAll
//   const app = await openApp('/contacts', { env, automation })   a page of the test's own
//   app.api    records through the host (put, seed, get, query, all, count, delete, call)
//   app.ui     user steps on the page (open, go, click, fill, select, expectToast, ...)
//   app.page   the playwright page, for what the steps do not cover
//   app.server the development server (url, ipc, configDir, answerDialogs)
//   app.downloads the folder the server saves downloads into (useApp with `downloads`)
//   await app.close()
//   await newWindowDuring(page, step) the address of the new window a step opens
//   await putAll(app.api, table, records) stores many records with a few writes in flight
//
// startDevServer, launchBrowser and makeHomeFolder are there for suites that
// start their own (the set-up screen's suite starts a server per case).
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { startDevServer, type DevServer, type ServerOptions } from '../../ui/data/testing/devServer';
import type { HostApi, HostRecord } from '../../ui/data/testing/hostApi';
import { suiteValue } from '../../ui/data/testing/suiteValue';
import { pageUi, recordToasts, type Ui } from './ui';

export { startDevServer, type DevServer, type ServerOptions };

/** A folder under /home/<name>/ (the set-up screen refuses /tmp and /root). */
export function makeHomeFolder(prefix = 'e2e'): string {
  const base = '/home/brenvaldo-e2e';
  mkdirSync(base, { recursive: true });
  return mkdtempSync(join(base, `${prefix}-`));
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
  api: HostApi;
  ui: Ui;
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
    const page = await browser.newPage({
      viewport: { width: 1280, height: 820 },
    });
    page.on('dialog', (d) => d.accept());
    await page.addInitScript(recordToasts);
    const ui = pageUi(page, server.url);
    await ui.open(path);
    return { server, browser, page, api: server.api, ui, dataFolder, close };
  } catch (error) {
    // Never leave a server or a browser behind when the page did not open.
    await close().catch(() => undefined);
    throw error;
  }
}

export interface SuiteOptions extends Omit<ServerOptions, 'rememberedFolder'> {
  /** A fresh folder for the server's downloads (BRENVALDO_DOWNLOAD_DIR), removed after the suite. */
  downloads?: boolean;
  /** Records stored through the host once the page is open, table by table. */
  seed?: Record<string, HostRecord[]>;
}

/** The suite's page, with the folder its server saves downloads into ("" without `downloads`). */
export interface SuiteApp extends OpenedApp {
  downloads: string;
}

/**
 * One page of the interface for the tests of the enclosing suite (or file):
 * opened in its beforeAll, closed with its server and folders in its
 * afterAll. The answer stands for the opened page from the suite's later
 * hooks and its tests on, so the tests read as with the page itself.
 */
export function useApp(path = '/', options: SuiteOptions = {}): SuiteApp {
  let opened: OpenedApp | undefined;
  let downloads = '';
  beforeAll(async () => {
    const { downloads: wantsDownloads, seed, ...serverOptions } = options;
    if (wantsDownloads) {
      downloads = mkdtempSync(join(tmpdir(), 'brenvaldo-downloads-'));
      serverOptions.env = { ...serverOptions.env, BRENVALDO_DOWNLOAD_DIR: downloads };
    }
    opened = await openApp(path, serverOptions);
    if (seed) await opened.api.seed(seed);
  });
  afterAll(async () => {
    await opened?.close();
    opened = undefined;
    if (downloads) rmSync(downloads, { recursive: true, force: true });
  });
  return suiteValue<SuiteApp>("the suite's page", () => opened, { downloads: () => downloads });
}

/** The address of the new window the page opens while `step` runs (a WhatsApp chat, a printed PDF). */
export async function newWindowDuring(page: Page, step: () => Promise<unknown>): Promise<string> {
  const popup = page.waitForEvent('popup');
  await step();
  const opened = await popup;
  const url =
    opened.url() === 'about:blank' ? (await opened.waitForURL(/^https:/), opened.url()) : opened.url();
  await opened.close();
  return url;
}

/** Stores the records with a few writes in flight. */
export async function putAll(api: HostApi, table: string, records: readonly HostRecord[]): Promise<void> {
  let next = 0;
  const writer = async () => {
    while (next < records.length) await api.put(table, records[next++]);
  };
  await Promise.all(Array.from({ length: 16 }, writer));
}

/**
 * Writes a row straight into the app's database file whose stored text is
 * not JSON, as a damaged file holds: the host refuses every read that meets
 * it. `columns` fills the index columns the table requires besides id and data.
 */
export function plantUnreadableRow(
  app: Pick<OpenedApp, 'dataFolder'>,
  table: string,
  columns: Record<string, string> = {},
): void {
  const names = ['id', 'data', ...Object.keys(columns)];
  const values = [`${table}-rota`, '{"name":', ...Object.values(columns)].map(
    (v) => `'${v.replace(/'/g, "''")}'`,
  );
  const db = join(app.dataFolder, 'BrenvaldoData', 'brenvaldo.sqlite');
  execFileSync('sqlite3', [db, `INSERT INTO ${table} (${names.join(', ')}) VALUES (${values.join(', ')})`]);
}
