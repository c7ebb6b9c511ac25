// A freelancer's first day in the real window, each step read back through
// the host: the first start without a data folder and the folder chosen on
// the set-up screen, the company with its logo, a template, a client and two
// catalogue items, an invoice made from the catalogue and issued, its preview
// and saved PDF, the payment that settles it, a backup, a change that the
// restored backup takes back, and a second start on the same folder that
// finds everything there.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { PNG_DATA_URL } from '../../ui/templates/testing/fixtures';
import { recordToasts } from '../e2e/ui';
import { makeHomeFolder, poll, startApp, type AppWindow } from './support';

type Invoice = {
  id: string;
  number: string;
  status: string;
  contactId: string;
  lines: { description: string; price: number; vatPct: number }[];
  baseTotal: number;
  vatTotal: number;
  grandTotal: number;
  paidAmount?: number;
};
type Payment = { invoiceId: string; amount: number; reference: string };
type Named = { id: string; name: string };

const COMPANY = { name: 'Brezo Diseño', legal: 'Lucía Brezo Martín', nif: '12345678Z' };
const CLIENT = { name: 'Talleres Ribera SL', nif: 'B87654321', renamed: 'Talleres Ribera Norte SL' };
const ITEMS = [
  { name: 'Diseño de logotipo', price: '600', vat: '21' },
  { name: 'Mantenimiento web', price: '150', vat: '10' },
];
// 600 + 150, VAT 126 + 15.
const TOTALS = { base: 750, vat: 141, grand: 891 };
const NUMBER = `F${new Date().getFullYear()}-001`;

describe("a freelancer's first day in the window", () => {
  let app: AppWindow;
  let folder: string;
  let remembered: string;
  let invoiceId: string;

  beforeAll(async () => {
    folder = makeHomeFolder('first-day');
    app = await startApp({ dialogAnswers: [folder] });
  });
  afterAll(async () => {
    await app?.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  // Toasts last 3 s; every toast text is kept so a slow look still sees it.
  async function openScreen(path: string) {
    await app.ui.open(path);
    await app.execute(`(${recordToasts.toString()})()`);
  }
  const toastShown = (text: string) =>
    app.waitFor(`(window.__toasts || []).includes(${JSON.stringify(text)})`, 20_000);

  async function systemTab() {
    await openScreen('/settings');
    await app.ui.click('Sistema y Backups');
    await app.ui.expectText('Estado de la base de datos');
  }

  it('starts without a folder and opens the one chosen on the set-up screen', async () => {
    await app.ui.expectText('Configuración inicial — elige dónde guardar tus datos');
    await app.ui.press('Elegir carpeta');
    await app.ui.ready();
    expect(existsSync(join(folder, 'BrenvaldoData', 'brenvaldo.sqlite'))).toBe(true);
    // The choice is remembered for the next start.
    const choice = join(app.configDir, 'data_path.txt');
    remembered = await poll('the remembered folder', 10_000, () =>
      existsSync(choice) ? readFileSync(choice, 'utf8') : undefined,
    );
    expect(remembered).toBe(folder);
    expect(await app.api.count('contacts')).toBe(0);
  });

  it('stores the company with its logo', async () => {
    await openScreen('/settings');
    await app.ui.expectHeading('Configuración');
    await app.ui.fill('Nombre Comercial', COMPANY.name);
    await app.ui.fill('Razón Social', COMPANY.legal);
    await app.ui.fill('NIF / CIF', COMPANY.nif);
    await app.ui.fill('Ciudad', 'Logroño');
    const logo = join(folder, 'logo.png');
    writeFileSync(logo, Buffer.from(PNG_DATA_URL.split(',')[1], 'base64'));
    await app.sendKeys(await app.find('input[type=file][aria-label="Archivo de logo"]'), logo);
    await app.waitFor(
      `(document.querySelector('img[alt="Logo"]') || {}).src === ${JSON.stringify(PNG_DATA_URL)}`,
    );
    await app.ui.click('Guardar Configuración');
    await toastShown('Configuración guardada correctamente');
    expect(await app.api.get('settings', 'default')).toMatchObject({
      companyName: COMPANY.name,
      legalName: COMPANY.legal,
      nif: COMPANY.nif,
      city: 'Logroño',
      logoBase64: PNG_DATA_URL,
    });
  });

  it('makes the invoice template that lays out its documents', async () => {
    // No template ships with the application: the first is made in the editor.
    await openScreen('/templates');
    await app.ui.click('Nueva Plantilla');
    await app.ui.expectHeading('Editor de Plantilla: Factura');
    await app.ui.dialog.fill('Nombre', 'Mi factura');
    await app.ui.dialog.click('Guardar');
    await toastShown('Plantilla creada');
    await app.ui.click('Hacer Default');
    await toastShown('Plantilla "Mi factura" establecida como predeterminada');
    expect(await app.api.all('templates')).toEqual([
      expect.objectContaining({ name: 'Mi factura', type: 'invoice', isDefault: true }),
    ]);
  });

  it('adds a client and two catalogue items', async () => {
    await openScreen('/contacts');
    await app.ui.click('Nuevo Cliente');
    await app.ui.dialog.fill('Nombre / Razón Social', CLIENT.name);
    await app.ui.dialog.fill('NIF / CIF', CLIENT.nif);
    await app.ui.dialog.click('Crear Cliente');
    await toastShown('Cliente creado');
    expect(await app.api.query('contacts', { type: 'client' })).toEqual([
      expect.objectContaining({ name: CLIENT.name, nif: CLIENT.nif }),
    ]);

    await app.ui.go('Catálogo');
    for (const item of ITEMS) {
      await app.ui.click('Nuevo Artículo');
      await app.ui.dialog.fill('Nombre', item.name);
      await app.ui.dialog.fill('Precio (€)', item.price);
      await app.ui.dialog.fill('IVA (%)', item.vat);
      await app.ui.dialog.click('Crear Artículo');
      await app.ui.expectHeading(item.name);
    }
    const stored = await app.api.all<Named & { price: number; vatPct: number }>('items');
    expect(
      stored.map(({ name, price, vatPct }) => ({ name, price, vatPct })).sort((a, b) => b.price - a.price),
    ).toEqual(ITEMS.map((i) => ({ name: i.name, price: Number(i.price), vatPct: Number(i.vat) })));
  });

  it(`issues an invoice made from the catalogue as ${NUMBER}`, async () => {
    await openScreen('/invoices');
    await app.ui.click('Nuevo');
    await app.ui.expectText('Nuevo Factura');
    await app.ui.select('Seleccionar Cliente', CLIENT.name);
    for (const item of ITEMS) {
      await app.ui.within('main').click('Catálogo');
      await app.ui.dialog.click(`Añadir ${item.name}`);
      await app.waitFor(`!document.querySelector('[role=dialog]')`);
    }
    await app.ui.click('Emitir Factura');
    await toastShown(`Documento emitido: ${NUMBER}`);

    const [client] = await app.api.all<Named>('contacts');
    const invoices = await app.api.all<Invoice>('invoices');
    expect(invoices).toEqual([
      expect.objectContaining({
        number: NUMBER,
        status: 'sent',
        contactId: client.id,
        baseTotal: TOTALS.base,
        vatTotal: TOTALS.vat,
        grandTotal: TOTALS.grand,
      }),
    ]);
    expect(invoices[0].lines.map((l) => [l.description, l.price, l.vatPct])).toEqual(
      ITEMS.map((i) => [i.name, Number(i.price), Number(i.vat)]),
    );
    invoiceId = invoices[0].id;
  });

  it('previews the invoice and saves its PDF', async () => {
    await app.ui.click('Previsualizar');
    await app.ui.dialog.expectText(CLIENT.name);
    await app.ui.dialog.expectText(NUMBER);
    await app.ui.dialog.click('Descargar PDF');
    const file = join(app.downloadDir, `${NUMBER}.pdf`);
    await app.waitForLog(`Saved download: ${file}`, 30_000);

    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    for (const expected of [NUMBER, CLIENT.name, CLIENT.nif, COMPANY.legal, ...ITEMS.map((i) => i.name)])
      expect(text).toContain(expected);
    // pdftotext writes the no-break space of the money format as a plain space.
    expect(text).toMatch(/Base Imponible\s+750,00 €/);
    expect(text).toMatch(/TOTAL\s+891,00 €/);
  });

  it('registers the payment that settles it', async () => {
    await openScreen(`/invoices/${invoiceId}`);
    await app.ui.expectText(`Documento ${NUMBER}`);
    await app.ui.click('Registrar Cobro');
    expect(await app.execute(`return document.querySelector('[role=dialog] input').value`)).toBe(
      String(TOTALS.grand),
    );
    await app.ui.dialog.click('Registrar Cobro');
    await toastShown('Factura marcada como PAGADA');
    expect(await app.api.get<Invoice>('invoices', invoiceId)).toMatchObject({
      status: 'paid',
      paidAmount: TOTALS.grand,
    });
    expect(await app.api.all<Payment>('payments')).toEqual([
      expect.objectContaining({ invoiceId, amount: TOTALS.grand, reference: NUMBER }),
    ]);
  });

  it('creates a backup, and restoring it takes back a later change', async () => {
    await systemTab();
    await app.ui.press('Crear copia ahora');
    await toastShown('Copia de seguridad creada ✓');
    const backups = await app.api.call<string[]>('list_backups');
    expect(backups).toEqual([
      expect.stringMatching(/\/BrenvaldoData\/backups\/brenvaldo_backup_\d+\.sqlite$/),
    ]);
    expect(existsSync(backups[0])).toBe(true);

    await openScreen('/contacts');
    await app.ui.click('Editar');
    await app.ui.dialog.fill('Nombre / Razón Social', CLIENT.renamed);
    await app.ui.dialog.click('Guardar Cambios');
    await toastShown('Cliente actualizado');
    expect((await app.api.all<Named>('contacts')).map((c) => c.name)).toEqual([CLIENT.renamed]);

    await systemTab();
    // The driver accepts the question before the restore.
    await app.ui.click('Restaurar');
    await toastShown('Datos restaurados correctamente ✓');
    expect((await app.api.all<Named>('contacts')).map((c) => c.name)).toEqual([CLIENT.name]);
    expect(await app.api.get<Invoice>('invoices', invoiceId)).toMatchObject({ status: 'paid' });
    await app.ui.go('Clientes');
    await app.ui.expectHeading(CLIENT.name);
    expect(await app.execute<string>('return document.body.innerText')).not.toContain(CLIENT.renamed);
  });

  it('is closed and started again on the same folder with everything there', async () => {
    expect(await app.closeWindow()).toBe(0);
    await app.stop();
    app = await startApp({ rememberedFolder: remembered });
    await app.ui.ready();

    expect(await app.api.get('settings', 'default')).toMatchObject({
      companyName: COMPANY.name,
      logoBase64: PNG_DATA_URL,
    });
    expect((await app.api.all<Named>('contacts')).map((c) => c.name)).toEqual([CLIENT.name]);
    expect(await app.api.count('items')).toBe(ITEMS.length);
    expect(await app.api.count('templates')).toBe(1);
    expect(await app.api.get<Invoice>('invoices', invoiceId)).toMatchObject({
      number: NUMBER,
      status: 'paid',
      grandTotal: TOTALS.grand,
    });
    expect(await app.api.count('payments')).toBe(1);
    expect(await app.api.call<string[]>('list_backups')).toHaveLength(1);

    await app.ui.go('Facturas');
    await app.ui.expectText(NUMBER);
    await app.ui.expectText(CLIENT.name);
  });
});
