// The real window through WebKitWebDriver: a remembered data folder is opened
// by the set-up screen at start, and the application frame with its sidebar shows.
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { makeHomeFolder } from '../e2e/support';
import { startApp, type AppWindow } from './support';

describe('start-up in the window', () => {
  let app: AppWindow;
  let folder: string;

  beforeAll(async () => {
    folder = makeHomeFolder('window');
    app = await startApp({ rememberedFolder: folder });
  });
  afterAll(async () => {
    await app?.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  it('opens the remembered folder and shows the sidebar', async () => {
    const labels = await app.waitFor<string>(
      "document.querySelector('nav') && document.querySelector('nav').innerText",
      20_000,
    );
    expect(labels.split('\n').map((l) => l.trim())).toEqual(
      expect.arrayContaining(['Dashboard', 'Facturas', 'Configuración']),
    );
    // The window loads /index.html, which is not a screen path: it is replaced by "/".
    await app.waitFor("location.pathname === '/'");
    expect(existsSync(join(folder, 'BrenvaldoData', 'brenvaldo.sqlite'))).toBe(true);
    expect(readFileSync(join(app.configDir, 'data_path.txt'), 'utf8')).toBe(folder);
    expect(await app.execute<boolean>('return window.__BRENVALDO_DB_READY__ === true;')).toBe(true);
  });
});
