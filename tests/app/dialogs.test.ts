// Dialogs, file inputs, downloads and links in the real window, with the
// prepared answers of an automated run.
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { useDesktopOpener } from './desktopOpener';
import { useApp } from './support';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function waitForFile(path: string, timeoutMs = 10_000): Promise<string> {
  const deadline = Date.now() + timeoutMs;
  while (!existsSync(path)) {
    if (Date.now() > deadline) throw new Error(`no file ${path}`);
    await sleep(50);
  }
  // The download may still be landing.
  let text = readFileSync(path, 'utf8');
  while (Date.now() < deadline) {
    await sleep(100);
    const again = readFileSync(path, 'utf8');
    if (again === text) break;
    text = again;
  }
  return text;
}

describe('dialogs and downloads', () => {
  let files: string;
  beforeAll(() => {
    files = mkdtempSync(join(tmpdir(), 'brenvaldo-files-'));
    writeFileSync(join(files, 'contactos.csv'), 'nombre;nif\nAna;12345678Z\n');
  });
  afterAll(() => rmSync(files, { recursive: true, force: true }));
  const app = useApp(() => ({
    dialogAnswers: ['/home/ana/Datos', null, [join(files, 'contactos.csv')]],
  }));

  it('the folder picker answers the prepared folder, then a cancel', async () => {
    const options = {
      directory: true,
      multiple: false,
      title: 'Selecciona la carpeta de datos de Brenvaldo',
    };
    expect(await app.invoke('plugin:dialog|open', { options })).toEqual({
      ok: true,
      value: '/home/ana/Datos',
    });
    expect(await app.invoke('plugin:dialog|open', { options })).toEqual({
      ok: true,
      value: null,
    });
  });

  it('the file picker answers a list when several files may be chosen', async () => {
    const options = {
      multiple: true,
      filters: [{ name: 'CSV', extensions: ['csv'] }],
    };
    expect(await app.invoke('plugin:dialog|open', { options })).toEqual({
      ok: true,
      value: [join(files, 'contactos.csv')],
    });
  });

  it('a file input hands the chosen file to the page', async () => {
    // Under a driver WebKit leaves file inputs to the automation session,
    // which fills them as a user's choice would.
    await app.execute(`
      const input = document.createElement('input');
      input.type = 'file';
      input.id = 'picker';
      input.accept = '.csv';
      input.addEventListener('change', async () => { window.__picked = await input.files[0].text(); });
      document.body.appendChild(input);`);
    await app.sendKeys(await app.find('#picker'), join(files, 'contactos.csv'));
    expect(await app.waitFor('window.__picked')).toBe('nombre;nif\nAna;12345678Z\n');
  });

  it('a download the page makes from a data URL lands in the downloads folder', async () => {
    await app.execute(`
      const a = document.createElement('a');
      a.href = 'data:text/csv;charset=utf-8,' + encodeURIComponent('fecha;importe\\n2025-03-01;12,50\\n');
      a.download = 'gastos_2025.csv';
      document.body.appendChild(a);
      a.click();`);
    expect(await waitForFile(join(app.downloadDir, 'gastos_2025.csv'))).toBe(
      'fecha;importe\n2025-03-01;12,50\n',
    );
  });

  it('a download of a blob the page made lands there too', async () => {
    await app.execute(`
      const blob = new Blob(['{"version":3}'], { type: 'application/json' });
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'copia.json';
      document.body.appendChild(a);
      a.click();`);
    expect(await waitForFile(join(app.downloadDir, 'copia.json'))).toBe('{"version":3}');
  });

  it('the download plug-in saves the bytes it is given', async () => {
    const dataBase64 = Buffer.from('%PDF-1.4\n').toString('base64');
    const saved = await app.invoke('plugin:download|save', {
      fileName: 'F2025-007.pdf',
      dataBase64,
      mimeType: 'application/pdf',
    });
    expect(saved).toEqual({
      ok: true,
      value: join(app.downloadDir, 'F2025-007.pdf'),
    });
    expect(readFileSync(join(app.downloadDir, 'F2025-007.pdf'), 'utf8')).toBe('%PDF-1.4\n');
  });

  it('window.confirm works: the driver accepts it', async () => {
    await app.execute(
      'setTimeout(() => { window.__confirmed = window.confirm("¿Eliminar este contacto?"); }, 0)',
    );
    expect(await app.waitFor('window.__confirmed !== undefined && String(window.__confirmed)')).toBe('true');
  });
});

describe('links', () => {
  const desktop = useDesktopOpener();
  const app = useApp(() => ({ env: desktop.env }));

  async function clickLink(attributes: Record<string, string>) {
    await app.execute(
      `const a = document.createElement('a');
       for (const [k, v] of Object.entries(arguments[0])) a.setAttribute(k, v);
       a.id = 'link-' + Math.random().toString(36).slice(2);
       a.textContent = 'enlace';
       document.body.appendChild(a);
       window.__lastLink = a.id;`,
      attributes,
    );
    await app.click(await app.find('#' + (await app.execute<string>('return window.__lastLink'))));
  }

  it('a link that opens a new window goes to the desktop default handler', async () => {
    await clickLink({
      href: 'https://wa.me/34600111222?text=Hola',
      target: '_blank',
    });
    expect(await desktop.waitForOpened('https://wa.me/34600111222?text=Hola')).toBe(true);
    expect(await app.url()).toBe('brenvaldo://localhost/index.html');
  });

  it('a mailto: navigation goes to the desktop default handler and the page stays', async () => {
    await app.execute('window.__still = true');
    await app.execute(`location.href = 'mailto:ana@example.com?subject=Factura%20F2025-007';`);
    await app.waitForLog("Opening with the desktop's default handler: mailto:ana@example.com");
    expect(await desktop.waitForOpened('mailto:ana@example.com?subject=Factura%20F2025-007')).toBe(true);
    expect(await app.execute('return window.__still')).toBe(true);
    expect(app.log()).not.toContain('Factura');
  });
});
