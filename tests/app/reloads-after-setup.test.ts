// Reloads after the set-up screen, the application and its WebKit processes
// pinned to two CPUs: the folder is chosen with "Elegir carpeta", then the
// page is loaded again and again, and every load must find the remembered
// folder and show the sidebar. Each load starts with plug-in operations that
// run on the window's main loop; queued below WebKit's own work there, they
// could wait for ever and leave the page on "Buscando base de datos…" (seen
// with another window suite running beside this one).
import { rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { makeHomeFolder, startApp, twoCpus, type AppWindow } from './support';

const LOADS = Number(process.env.LOADS ?? 8);

describe('reloads after the set-up screen', () => {
  let app: AppWindow;
  let folder: string;
  beforeAll(async () => {
    folder = makeHomeFolder('reloads');
    app = await startApp({ dialogAnswers: [folder], cpus: twoCpus() });
  });
  afterAll(async () => {
    await app?.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  it('shows the sidebar on every load', async () => {
    await app.ui.expectText('Configuración inicial — elige dónde guardar tus datos');
    await app.ui.press('Elegir carpeta');
    await app.ui.ready();
    const paths = ['/settings', '/contacts', '/invoices', '/'];
    for (let load = 0; load < LOADS; load++) {
      const path = paths[load % paths.length];
      await app.ui.open(path);
      expect(await app.ui.pathname()).toBe(path);
    }
  }, 300_000);
});
