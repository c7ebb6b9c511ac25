// The invoices page and the document editor in Chromium against the
// development server; every stored record is read back through the host.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { storedContact } from '../helpers/records';
import { useApp } from './support';
import type { Ui } from './ui';

interface StoredLine {
  id: string;
  description: string;
  quantity: number;
  price: number;
  discountPct: number;
  vatPct: number;
  retentionPct: number;
}
interface StoredDocument {
  id: string;
  number: string;
  status: string;
  contactId: string;
  date: string;
  dueDate: string;
  lines: StoredLine[];
  baseTotal: number;
  vatTotal: number;
  retentionTotal: number;
  grandTotal: number;
  createdAt?: number;
  updatedAt: number;
}

const CLIENT = storedContact('c0ffee00-0000-4000-8000-000000000001', {
  name: 'Talleres Nervión SL',
  nif: 'B12345678',
  email: 'admin@nervion.es',
});
const YEAR = new Date().getFullYear();

const app = useApp('/invoices');
let page: Page;
let ui: Ui;

const invoices = () => app.api.all<StoredDocument>('invoices');
const counterValue = async () => (await app.api.get<{ value: number }>('counters', `invoice-${YEAR}`))?.value;
const editor = () => page.getByTestId('document-editor');
const line = (n: number) => page.getByTestId('line-row').nth(n);

async function fillLine(
  n: number,
  values: {
    description: string;
    quantity: string;
    price: string;
    discount?: string;
    vat: string;
  },
) {
  const row = line(n);
  await row.getByLabel('Descripción').fill(values.description);
  await row.getByLabel('Cant.').fill(values.quantity);
  await row.getByLabel('Precio').fill(values.price);
  if (values.discount) await row.getByLabel('Desc%').fill(values.discount);
  await row.getByLabel('IVA%').fill(values.vat);
}

/** Opens a new invoice for the client with the two lines of these tests and saves it as draft. */
async function saveTwoLineDraft(): Promise<StoredDocument> {
  const before = new Set((await invoices()).map((d) => d.id));
  await ui.click('Nuevo');
  await editor().getByText('Nuevo Factura').waitFor();
  await ui.select('Seleccionar Cliente', CLIENT.name);
  await ui.click('Línea Vacía');
  await ui.click('Línea Vacía');
  await fillLine(0, {
    description: 'Diseño web',
    quantity: '2',
    price: '50',
    discount: '10',
    vat: '21',
  });
  await fillLine(1, {
    description: 'Hosting anual',
    quantity: '1',
    price: '40',
    vat: '10',
  });
  await ui.click('Guardar');
  await ui.expectToast('Borrador guardado');
  await editor().waitFor({ state: 'detached' });
  const created = (await invoices()).filter((d) => !before.has(d.id));
  expect(created).toHaveLength(1);
  return created[0];
}

beforeAll(async () => {
  ({ page, ui } = app);
  await app.api.put('contacts', CLIENT);
  // Retention comes only from the settings defaults (the editor has no field for it).
  await app.api.put('settings', { id: 'default', applyRetentionByDefault: true, defaultRetention: 15 });
  await ui.open('/invoices');
  await ui.expectHeading('Facturas');
});

describe('invoices', () => {
  let draft: StoredDocument;

  it('creates an invoice with two lines and saves it as draft', async () => {
    await ui.click('Nuevo');
    await expect.poll(() => editor().getByTestId('doc-number').textContent()).toBe('(Borrador)');
    await ui.click('Volver');

    draft = await saveTwoLineDraft();
    expect(page.url()).toBe(`${app.server.url}/invoices`);
    expect(draft).toMatchObject({
      number: '(Borrador)',
      status: 'draft',
      contactId: CLIENT.id,
      baseTotal: 130,
      vatTotal: 22.9,
      retentionTotal: 19.5,
      grandTotal: 133.4,
    });
    expect(draft.createdAt).toBeUndefined();
    expect(draft.lines.map(({ id: _id, ...rest }) => rest)).toEqual([
      {
        description: 'Diseño web',
        quantity: 2,
        price: 50,
        discountPct: 10,
        vatPct: 21,
        retentionPct: 15,
      },
      {
        description: 'Hosting anual',
        quantity: 1,
        price: 40,
        discountPct: 0,
        vatPct: 10,
        retentionPct: 15,
      },
    ]);

    const row = page.getByTestId('document-row').filter({ hasText: CLIENT.name });
    await expect.poll(() => row.allInnerTexts()).toEqual([expect.stringContaining('133.40 €')]);
    await expect.poll(() => row.textContent()).toContain('Borrador');
  });

  it('shows the totals and the tax breakdown of the stored lines', async () => {
    await page.getByTestId('document-row').first().click();
    await editor().getByText('Editar Borrador').waitFor();
    expect(page.url()).toBe(`${app.server.url}/invoices/${draft.id}`);
    const text = (id: string) => editor().getByTestId(id).textContent();
    await expect.poll(() => text('base-total')).toBe('130.00 €');
    await expect.poll(() => text('vat-total')).toBe('22.90 €');
    await expect.poll(() => text('retention-total')).toBe('-19.50 €');
    await expect.poll(() => text('grand-total')).toBe('133.40 €');
    await expect
      .poll(() => editor().getByTestId('tax-breakdown').innerText())
      .toMatch(/21% IVA sobre 90\.00€\s+18\.90 €\s+10% IVA sobre 40\.00€\s+4\.00 €/);
    await expect.poll(() => line(0).getByTestId('line-total').textContent()).toBe('90.00€');
  });

  it('issues it once, with the first number of the year, and locks it', async () => {
    // A double press must not allocate two numbers.
    await ui.button('Emitir Factura').dblclick();
    const number = `F${YEAR}-001`;
    await ui.expectToast(`Documento emitido: ${number}`);
    await expect.poll(() => editor().getByTestId('doc-number').textContent()).toBe(number);
    await expect.poll(() => editor().getByTestId('status-pill').textContent()).toBe('Pendiente');
    await expect.poll(() => line(0).getByLabel('Cant.').getAttribute('readonly')).not.toBeNull();
    await expect.poll(() => page.getByRole('button', { name: 'Línea Vacía' }).count()).toBe(0);
    await expect.poll(() => page.getByLabel('Seleccionar Cliente').isDisabled()).toBe(true);
    expect(await counterValue()).toBe(1);

    const [stored] = await invoices();
    expect(stored).toMatchObject({
      id: draft.id,
      number,
      status: 'sent',
      grandTotal: 133.4,
    });
    expect(stored.lines).toEqual(draft.lines);
  });

  it('reopens it from its address', async () => {
    await ui.click('Volver');
    expect(page.url()).toBe(`${app.server.url}/invoices`);
    await ui.open(`/invoices/${draft.id}`);
    await editor().getByText(`Documento F${YEAR}-001`).waitFor();
    await expect.poll(() => editor().getByTestId('grand-total').textContent()).toBe('133.40 €');
  });

  it('keeps its number when unlocked and issued again', async () => {
    await ui.click('Habilitar Edición');
    await expect.poll(() => editor().getByTestId('status-pill').textContent()).toBe('Borrador');
    await ui.click('Emitir Factura');
    await ui.expectToast(`Documento emitido: F${YEAR}-001`);
    expect(await counterValue()).toBe(1);
  });

  it('duplicates it as a new draft', async () => {
    await ui.click('Duplicar');
    await ui.expectToast('Borrador duplicado creado');
    await editor().waitFor({ state: 'detached' });
    expect(page.url()).toBe(`${app.server.url}/invoices`);
    const all = await invoices();
    expect(all).toHaveLength(2);
    const copy = all.find((d) => d.id !== draft.id)!;
    expect(copy).toMatchObject({
      number: '(Borrador)',
      status: 'draft',
      contactId: CLIENT.id,
      dueDate: draft.dueDate,
      grandTotal: 133.4,
    });
    expect(copy.lines).toEqual(draft.lines);
    expect(typeof copy.createdAt).toBe('number');
    await expect.poll(() => page.getByTestId('document-row').count()).toBe(2);
  });

  it('deletes a draft after asking', async () => {
    const draftRow = page.getByTestId('document-row').filter({ hasText: '(Borrador)' });
    await ui.within(draftRow).click('Eliminar');
    await ui.expectToast('Eliminado correctamente');
    await expect.poll(() => page.getByTestId('document-row').count()).toBe(1);
    const all = await invoices();
    expect(all.map((d) => d.number)).toEqual([`F${YEAR}-001`]);
  });

  it('stores an emptied quantity as 0, not as an empty value', async () => {
    await ui.click('Nuevo');
    await ui.select('Seleccionar Cliente', CLIENT.name);
    await ui.click('Línea Vacía');
    await fillLine(0, {
      description: 'Sin cantidad',
      quantity: '3',
      price: '10',
      vat: '21',
    });
    await line(0).getByLabel('Cant.').fill('');
    await expect.poll(() => editor().getByTestId('grand-total').textContent()).toBe('0.00 €');
    expect(await ui.toastAfter(() => ui.click('Guardar'))).toBe('Borrador guardado');
    const stored = (await invoices()).find((d) => d.lines[0]?.description === 'Sin cantidad')!;
    expect(stored.lines[0].quantity).toBe(0);
    expect(stored).toMatchObject({
      baseTotal: 0,
      vatTotal: 0,
      retentionTotal: 0,
      grandTotal: 0,
    });
  });

  it('refuses to save a number another invoice already bears', async () => {
    const [issued] = (await invoices()).filter((d) => d.status === 'sent');
    const clash = {
      ...issued,
      id: 'd0c00000-0000-4000-8000-000000000002',
      status: 'draft',
    };
    await app.api.put('invoices', clash);
    await ui.open(`/invoices/${clash.id}`);
    await editor().getByText('Editar Borrador').waitFor();
    await ui.click('Guardar');
    await ui.expectToast(`El número F${YEAR}-001 ya existe.`);
    await expect.poll(() => editor().isVisible()).toBe(true);
    await ui.click('Volver');
    await app.api.delete('invoices', clash.id);
  });

  it('closes the editor on an id that no longer exists', async () => {
    await page.goto(`${app.server.url}/invoices/0000dead-0000-4000-8000-000000000000`);
    await page.locator('.toast--error').waitFor();
    await editor().waitFor({ state: 'detached' });
    await page.waitForURL(`${app.server.url}/invoices`);
  });

  it('searches by number, client and amount', async () => {
    const search = page.getByPlaceholder('Buscar por número, cliente o importe...');
    const rows = page.getByTestId('document-row');
    await search.fill('133.4');
    await expect.poll(() => rows.count()).toBe(1);
    await search.fill('nervión');
    await expect.poll(() => rows.count()).toBe(2);
    await search.fill('zzz');
    await ui.expectText('No hay documentos que mostrar.');
    await search.fill('');
  });
});

describe('quotes', () => {
  it('"/documents" shows the quotes, and a quote is issued with its own sequence', async () => {
    await ui.open('/documents');
    await ui.expectHeading('Presupuestos');
    await ui.click('Nuevo');
    await editor().getByText('Nuevo Presupuesto').waitFor();
    await ui.select('Seleccionar Cliente', CLIENT.name);
    await ui.fill('Validez (Opcional)', '');
    await ui.click('Línea Vacía');
    await fillLine(0, { description: 'Reforma', quantity: '1', price: '1000', vat: '21' });
    await ui.click('Enviar Presupuesto');
    await ui.expectToast(`Documento emitido: P${YEAR}-001`);
    const quotes = await app.api.all<StoredDocument>('quotes');
    expect(quotes).toHaveLength(1);
    expect(quotes[0]).toMatchObject({ number: `P${YEAR}-001`, status: 'sent', grandTotal: 1060 });
    await ui.click('Volver');
    await page.waitForURL(`${app.server.url}/quotes`);
    await page
      .getByTestId('document-row')
      .filter({ hasText: `P${YEAR}-001` })
      .waitFor();
  });
});
