// Every screen in the window at its smallest size, 900 × 600: each field
// shows its whole hint or value, each table's columns stay inside the window
// and their card, and no amount breaks over two lines. The page measures
// itself (tests/app/roomCheck.ts); a screen's faults are listed by name.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { storedContact, storedExpense, storedInvoice, storedLine } from '../helpers/records';
import { analyseFile } from './importSteps';
import { ROOM_CHECK } from './roomCheck';
import { startApp, useApp, type AppWindow } from './support';

const SUPPLIER = storedContact('s-papel', {
  type: 'supplier',
  name: 'Papelería Sur SL',
  nif: 'B41000001',
  city: 'Sevilla',
});
const CLIENT = storedContact('c-ana', {
  name: 'Ana Ruiz Estudio',
  nif: '12345678Z',
  email: 'ana@estudio.example',
  phone: '600 11 22 33',
  city: 'Madrid',
});
const INVOICE = storedInvoice('inv-1', {
  contactId: CLIENT.id,
  // This month's: the dashboard shows it among its figures.
  date: new Date().toISOString().slice(0, 10),
  dueDate: '2099-12-31',
  lines: [storedLine('l-1', { description: 'Diseño web', price: 1000 })],
});
// Overdue: the dashboard lists it.
const OVERDUE = {
  ...INVOICE,
  id: 'inv-2',
  number: 'F2026-002',
  status: 'overdue',
  date: '2026-01-10',
  dueDate: '2026-01-31',
};
const QUOTE = { ...INVOICE, id: 'quo-1', number: 'P2026-001', status: 'draft' };
const EXPENSE = storedExpense('e-1', {
  date: '2026-03-05',
  supplierId: SUPPLIER.id,
  concept: 'Tóner impresora',
  amount: 90,
  vatAmount: 18.9,
  total: 108.9,
  attachment: 'data:application/pdf;base64,JVBERi0xLjQKJSVFT0YK',
});
// Pending and in the thousands: the widest badge and amounts of the table.
const LARGE_EXPENSE = {
  ...EXPENSE,
  id: 'e-2',
  category: 'Suministros',
  concept: 'Electricidad del taller',
  amount: 1020.3,
  vatAmount: 214.263,
  total: 1234.563,
  paymentMethod: 'domiciliation',
  paid: false,
};
const ITEM = { id: 'it-1', name: 'Hora de consultoría', price: 45, vatPct: 21, unit: 'hora', active: true };
const MESSAGE = {
  id: 'm-1',
  type: 'email',
  subject: 'Recordatorio de pago',
  content: 'Hola Ana',
  status: 'draft',
  contactId: CLIENT.id,
  date: 1,
};
const EMAIL_TEMPLATE = { id: 'et-1', name: 'Factura enviada', subject: 'Su factura', blocks: [] };

/** The window at its smallest: the driver's rect, which the window's minimum size stops at 900 × 600. */
async function smallest(app: AppWindow) {
  const rect = await app.setWindowRect({ width: 900, height: 600 });
  expect([rect.width, rect.height]).toEqual([900, 600]);
  await app.waitFor('window.innerWidth === 900 && window.innerHeight <= 600');
}

/** What the page finds cut on the screen it shows, once its content has settled. */
async function cuts(app: AppWindow, ready: string): Promise<string[]> {
  await app.waitFor(ready, 15_000);
  // Two frames, so a layout that follows the data has been drawn.
  await app.executeAsync(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));',
  );
  return app.execute<string[]>(ROOM_CHECK);
}

const has = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;

describe('every screen at 900 × 600', () => {
  const app = useApp({
    home: 'small-window',
    seed: {
      contacts: [CLIENT, SUPPLIER],
      invoices: [INVOICE, OVERDUE],
      quotes: [QUOTE],
      expenses: [EXPENSE, LARGE_EXPENSE],
      items: [ITEM],
      communications: [MESSAGE],
      email_templates: [EMAIL_TEMPLATE],
    },
  });

  // Each screen by its path, and a text that shows once its records are drawn.
  const screens: [string, string, string][] = [
    ['Dashboard', '/', has('F2026-002')],
    ['Facturas', '/invoices', has('1210.00 €')],
    ['Presupuestos', '/quotes', has('P2026-001')],
    ['Clientes', '/contacts', has('Ana Ruiz Estudio')],
    ['Proveedores', '/suppliers', has('Papelería Sur SL')],
    ['Gastos', '/expenses', has('Tóner impresora')],
    ['Catálogo', '/items', has('Hora de consultoría')],
    ['Plantillas', '/templates', has('Plantillas de Documentos')],
    ['Comunicaciones', '/inbox', has('Recordatorio de pago')],
    ['Plantillas de Email', '/settings/email-templates', has('Factura enviada')],
    ['Importar', '/import', 'document.querySelector("main h1")'],
    ['Configuración', '/settings', 'document.querySelector("main input")'],
  ];

  it.each(screens)('%s shows every field, column and amount whole', async (_name, path, ready) => {
    await smallest(app);
    await app.ui.open(path);
    expect(await cuts(app, ready)).toEqual([]);
  });

  // Each tab by its button, and a field name of its own that shows once it is drawn.
  it.each([
    ['Contacto y Presencia', 'socialInstagram'],
    ['Facturación', 'iban'],
    ['Email / WhatsApp', 'whatsappLinkTarget'],
    ['Sistema y Backups', 'Información de versión'],
  ])('the settings tab %s shows every field whole', async (tab, own) => {
    await smallest(app);
    await app.ui.open('/settings');
    await app.ui.click(tab);
    const drawn = `document.querySelector('[name="${own}"], [aria-label="${own}"]')`;
    expect(await cuts(app, drawn)).toEqual([]);
  });

  it.each([
    ['an issued invoice', `/invoices/${INVOICE.id}`, has('Documento F2026-001') + ' && ' + has('1210.00 €')],
    ['a quote', `/quotes/${QUOTE.id}`, has('P2026-001')],
  ])('the editor of %s shows every field and amount whole', async (_name, path, ready) => {
    await smallest(app);
    await app.ui.open(path);
    expect(await cuts(app, ready)).toEqual([]);
  });

  it('the editor of a new invoice shows every field whole', async () => {
    await smallest(app);
    await app.ui.open('/invoices');
    await app.ui.click('Nuevo');
    await app.ui.expectText('Nuevo Factura');
    await app.ui.click('Línea Vacía');
    expect(await cuts(app, 'document.querySelectorAll(".doc-editor input").length > 3')).toEqual([]);
  });

  it('the e-mail template editor shows every field whole, on both its tabs', async () => {
    await smallest(app);
    await app.ui.open(`/settings/email-templates/${EMAIL_TEMPLATE.id}`);
    expect(await cuts(app, 'document.querySelector("select[aria-label=Tema]")')).toEqual([]);
    await app.ui.click('WhatsApp');
    expect(await cuts(app, '!document.querySelector("select[aria-label=Tema]")')).toEqual([]);
  });

  const dialogField = 'document.querySelector("[role=dialog] input")';
  it.each([
    ['/expenses', 'Registrar Gasto', dialogField],
    ['/contacts', 'Nuevo Cliente', dialogField],
    ['/items', 'Nuevo Artículo', dialogField],
    ['/inbox', 'Nueva Comunicación', dialogField],
    [`/invoices/${INVOICE.id}`, 'Registrar Cobro', dialogField],
    [`/invoices/${INVOICE.id}`, 'Previsualizar', 'document.querySelector("[data-testid=preview-page]")'],
  ])('the dialog of %s opened with "%s" shows every field whole', async (path, button, ready) => {
    await smallest(app);
    await app.ui.open(path);
    await app.ui.click(button);
    expect(await cuts(app, ready)).toEqual([]);
  });

  it('the import of a CSV file shows every field and column whole in its mapping and check steps', async () => {
    const files = mkdtempSync(join(tmpdir(), 'brenvaldo-small-'));
    try {
      const csvPath = join(files, 'facturas.csv');
      writeFileSync(
        csvPath,
        'Número;Fecha;Nombre Cliente;NIF Cliente;Cantidad;Precio Unitario\n' +
          'F-7;05/03/24;Ana Ruiz Estudio;12345678Z;1;1234,56\n',
      );
      await smallest(app);
      await app.ui.open('/import');
      await app.ui.click('Archivo CSV');
      await app.ui.click('INVOICES');
      await analyseFile(app, csvPath);
      await app.ui.expectHeading('Mapeo de Columnas');
      expect(await cuts(app, 'document.querySelector("main select")')).toEqual([]);
      await app.ui.click('Validar y Continuar');
      expect(await cuts(app, has('Importar 1 Filas'))).toEqual([]);
    } finally {
      rmSync(files, { recursive: true, force: true });
    }
  });

  it('the template editor shows every field whole', async () => {
    await smallest(app);
    await app.ui.open('/templates');
    await app.ui.click('Nueva Plantilla');
    await app.ui.expectHeading('Editor de Plantilla: Factura');
    expect(await cuts(app, 'document.querySelector("input")')).toEqual([]);
  });
});

describe('the set-up screen at 900 × 600', () => {
  it('shows every field whole', async () => {
    const app = await startApp();
    try {
      await smallest(app);
      expect(await cuts(app, 'document.querySelector("button")')).toEqual([]);
    } finally {
      await app.stop();
    }
  });
});
