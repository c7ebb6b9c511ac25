// The first screen of every page load against the real development server:
// choosing a folder, the remembered folder, refused folders, the Documents
// folder and the notice after an automatic recovery.
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, makeHomeFolder, startDevServer, type DevServer } from './support';

let browser: Browser;
const cleanups: Array<() => Promise<void> | void> = [];

beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});
afterEach(async () => {
  while (cleanups.length) await cleanups.pop()!();
});

async function serverWith(options: Parameters<typeof startDevServer>[0] = {}): Promise<DevServer> {
  const server = await startDevServer(options);
  cleanups.push(() => server.stop());
  return server;
}

function homeFolder(): string {
  const folder = makeHomeFolder('shell');
  cleanups.push(() => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

/** A page that records every text the set-up screen showed, so a test can tell what never appeared. */
async function openPage(server: DevServer, path = '/'): Promise<Page> {
  const page = await browser.newPage({
    viewport: { width: 1280, height: 820 },
  });
  cleanups.push(() => page.close());
  await page.addInitScript(() => {
    const seen: string[] = [];
    (window as unknown as { __seenTexts: string[] }).__seenTexts = seen;
    new MutationObserver(() => seen.push(document.body?.innerText ?? '')).observe(document, {
      subtree: true,
      childList: true,
      characterData: true,
    });
  });
  await page.goto(server.url + path);
  return page;
}

function seenTexts(page: Page): Promise<string> {
  return page.evaluate(() => (window as unknown as { __seenTexts: string[] }).__seenTexts.join('\n'));
}

function rememberedFolder(server: DevServer): string | null {
  const file = join(server.configDir, 'data_path.txt');
  return existsSync(file) ? readFileSync(file, 'utf8') : null;
}

describe('data-folder set-up', () => {
  it('opens a folder chosen in the picker, remembers it, and opens it at once on the next load', async () => {
    const folder = homeFolder();
    const server = await serverWith({
      env: { BRENVALDO_DIALOG_ANSWERS: JSON.stringify([folder]) },
    });
    const page = await openPage(server);
    await page.getByText('Configuración inicial — elige dónde guardar tus datos').waitFor();
    await page.getByText('Elegir carpeta', { exact: true }).click();
    await page.waitForSelector('nav');
    expect(existsSync(join(folder, 'BrenvaldoData', 'brenvaldo.sqlite'))).toBe(true);
    await expect.poll(() => rememberedFolder(server)).toBe(folder);

    await page.reload();
    await page.waitForSelector('nav');
    expect(await seenTexts(page)).not.toContain('Elegir carpeta');
  });

  it('opens a remembered folder on a fresh start without showing the choice', async () => {
    const folder = homeFolder();
    const server = await serverWith({ rememberedFolder: `  ${folder}\n` });
    const page = await openPage(server, '/expenses');
    await page.waitForSelector('nav');
    expect(new URL(page.url()).pathname).toBe('/expenses');
    expect(await seenTexts(page)).not.toContain('Elegir carpeta');
  });

  it('leaves the choice untouched when the picker is cancelled, and refuses a folder outside the allowed places', async () => {
    const server = await serverWith({
      env: { BRENVALDO_DIALOG_ANSWERS: JSON.stringify([null, '/tmp/datos']) },
    });
    const page = await openPage(server);
    const choose = page.getByText('Elegir carpeta', { exact: true });
    const cancelled = page.waitForResponse(
      (response) =>
        response.url().endsWith('/ipc') &&
        (response.request().postData() ?? '').includes('plugin:dialog|open'),
    );
    await choose.click();
    await (await cancelled).finished();
    expect(rememberedFolder(server)).toBeNull();
    // The screen takes one choice at a time: a second click before the page
    // has handled the cancelled picker's answer would be let go, so the next
    // choice is made on a fresh load.
    await page.reload();
    await choose.click();
    await page.getByText('Carpeta no permitida').waitFor();
    expect(await page.locator('pre').innerText()).toContain('Ruta seleccionada: /tmp/datos');
    expect(rememberedFolder(server)).toBeNull();
    await page.getByText('Elegir otra carpeta').click();
    await choose.waitFor();
  });

  it('shows the choice at once when a named pipe stands in place of data_path.txt', async () => {
    const server = await serverWith();
    mkdirSync(server.configDir, { recursive: true });
    execFileSync('mkfifo', [join(server.configDir, 'data_path.txt')]);
    const page = await openPage(server);
    await page.getByText('Elegir carpeta', { exact: true }).waitFor({ timeout: 5_000 });
  });

  it('refuses a remembered folder that climbs out of the user folder, and keeps it remembered', async () => {
    const escape = '/home/brenvaldo-e2e/../../etc';
    const server = await serverWith({ rememberedFolder: escape });
    const page = await openPage(server);
    await page.getByText('Carpeta no permitida').waitFor();
    expect(rememberedFolder(server)).toBe(escape);
  });

  it('uses the system Documents folder', async () => {
    const documents = homeFolder();
    const server = await serverWith({ env: { XDG_DOCUMENTS_DIR: documents } });
    const page = await openPage(server);
    await page.getByText('Usar carpeta Documentos').click();
    await page.waitForSelector('nav');
    expect(existsSync(join(documents, 'BrenvaldoData', 'brenvaldo.sqlite'))).toBe(true);
    await expect.poll(() => rememberedFolder(server)).toBe(documents);
  });

  it('says that a folder another window holds is open there, and opens it once that window is gone', async () => {
    const folder = homeFolder();
    const first = await serverWith({ rememberedFolder: folder });
    await (await openPage(first)).waitForSelector('nav');
    const page = await openPage(
      await serverWith({
        rememberedFolder: folder,
        env: { BRENVALDO_DIALOG_ANSWERS: JSON.stringify([folder]) },
      }),
    );
    await page.getByText('La carpeta de datos ya está abierta').waitFor();
    expect(await page.locator('pre').innerText()).toBe(
      `The data folder is in use by another window or process of Brenvaldo Ostrel: ${folder}/BrenvaldoData`,
    );
    await page.getByText(/^Esta carpeta está abierta en otra ventana de Brenvaldo Ostrel\./).waitFor();
    expect(await page.getByText('Carpetas válidas:').count()).toBe(0);

    await first.stop();
    await page.getByText('Elegir otra carpeta', { exact: true }).click();
    await page.getByText('Elegir carpeta', { exact: true }).click();
    await page.waitForSelector('nav');
  });

  it('tells the user when the database was restored from a backup', async () => {
    const folder = homeFolder();
    const server = await serverWith({ rememberedFolder: folder });
    const page = await openPage(server);
    await page.waitForSelector('nav');
    await server.api.call('create_backup');

    // Point an index at a table's pages: the file still opens, the integrity check fails.
    const db = join(folder, 'BrenvaldoData', 'brenvaldo.sqlite');
    execFileSync('sqlite3', [
      db,
      `CREATE TABLE damage(a); CREATE INDEX damage_a ON damage(a);
       WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO damage SELECT i FROM n;
       PRAGMA writable_schema = ON;
       UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'damage') WHERE name = 'damage_a';`,
    ]);

    await page.reload();
    await page.getByText('⚠️ Recuperación automática').waitFor();
    expect(await page.getByText(/brenvaldo_backup_\d+\.sqlite/).count()).toBe(1);
    expect(await page.locator('nav').count()).toBe(0);
    await page.getByText('Continuar').click();
    await page.waitForSelector('nav');
  });
});
