// The expenses page in Chromium against the development server: recording
// with a receipt, editing, the receipt limit and download, the filters and
// totals, the CSV export read back from the downloads folder, and deleting.
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { storedContact, storedExpense } from '../helpers/records';
import { useApp } from './support';
import { plainSpaces } from './ui';

interface StoredExpense {
  id: string;
  concept?: string;
  [field: string]: unknown;
}

const PDF = Buffer.from('%PDF-1.4\n% recibo de prueba\n%%EOF\n');
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01]);

const app = useApp('/expenses', { downloads: true });
let page: Page;
let files: string;

beforeAll(async () => {
  files = mkdtempSync(join(tmpdir(), 'brenvaldo-files-'));
  page = app.page;
});
afterAll(() => {
  rmSync(files, { recursive: true, force: true });
});

const stored = () => app.api.all<StoredExpense>('expenses');
const storedConcept = async (concept: string) => (await stored()).find((e) => e.concept === concept);
const dialog = () => page.getByRole('dialog');
const rows = () => page.getByTestId('expense-row');
const row = (concept: string) => rows().filter({ hasText: concept });
const todayUtc = () => new Date().toISOString().slice(0, 10);

function fileOf(name: string, bytes: Buffer): string {
  const path = join(files, name);
  writeFileSync(path, bytes);
  return path;
}

async function openNewForm() {
  await app.ui.click('Registrar Gasto');
  await app.ui.dialog.expectHeading('Registrar Gasto');
}

async function fillForm(fields: { concept?: string; amount?: string; vat?: string; date?: string }) {
  const labels = { date: 'Fecha', concept: 'Concepto / Descripción', amount: 'Base Imponible', vat: 'IVA %' };
  for (const [key, value] of Object.entries(fields))
    await app.ui.dialog.fill(labels[key as keyof typeof labels], value);
}

const saveForm = () => app.ui.toastAfter(() => app.ui.dialog.click('Guardar Gasto'));

type ToastWindow = Window & { __toasts?: string[] };

/** The toast after a save that writes a large receipt: the host takes some seconds over a 7 MB record. */
async function slowSaveToast(): Promise<string> {
  const before = await page.evaluate(() => (window as ToastWindow).__toasts?.length ?? 0);
  await app.ui.dialog.click('Guardar Gasto');
  await page.waitForFunction((n) => ((window as ToastWindow).__toasts?.length ?? 0) > n, before, {
    timeout: 60_000,
  });
  return page.evaluate((n) => (window as ToastWindow).__toasts![n], before);
}

/** Waits for a file to land in the downloads folder and gives its bytes. */
async function downloaded(name: string): Promise<Buffer> {
  const path = join(app.downloads, name);
  for (let i = 0; i < 100; i++) {
    if (readdirSync(app.downloads).includes(name)) return readFileSync(path);
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${name} was not saved; the folder holds ${readdirSync(app.downloads).join(', ')}`);
}

describe('recording an expense', () => {
  it('opens a new expense dated today (UTC), at 21 %, paid, by transfer', async () => {
    await page.getByText('No hay gastos registrados con estos filtros.').waitFor();
    expect(await app.ui.button('Exportar CSV').isDisabled()).toBe(true);
    await openNewForm();
    expect(await dialog().getByLabel('Fecha').inputValue()).toBe(todayUtc().split('-').reverse().join('/'));
    expect(await dialog().getByLabel('IVA %').inputValue()).toBe('21');
    expect(await dialog().getByLabel('Base Imponible').inputValue()).toBe('');
    expect(await dialog().getByLabel('Categoría').inputValue()).toBe('General');
    expect(await dialog().getByLabel('Método Pago').inputValue()).toBe('transfer');
    expect(await dialog().getByLabel('Pagado').isChecked()).toBe(true);
    await app.ui.dialog.click('Cancelar');
    await dialog().waitFor({ state: 'detached' });
  });

  it('stores the expense with its receipt as a data URL and the unrounded VAT', async () => {
    await openNewForm();
    await fillForm({ date: '2025-03-05', concept: 'Folios A4', amount: '100' });
    await dialog().getByLabel('Categoría').fill('Oficina');
    await dialog().getByLabel('Método Pago').selectOption('card');
    await dialog().getByLabel('Adjunto (Recibo)').setInputFiles(fileOf('factura.pdf', PDF));
    expect(await saveForm()).toBe('Gasto registrado');
    await dialog().waitFor({ state: 'detached' });

    const expense = await storedConcept('Folios A4');
    expect(expense).toMatchObject({
      date: '2025-03-05',
      supplierId: '',
      category: 'Oficina',
      paymentMethod: 'card',
      amount: 100,
      vatPct: 21,
      vatAmount: 21,
      total: 121,
      paid: true,
      deductible: true,
      attachment: `data:application/pdf;base64,${PDF.toString('base64')}`,
    });
    expect(typeof expense!.createdAt).toBe('number');
    expect(typeof expense!.updatedAt).toBe('number');
    await row('Folios A4').getByText('121.00 €').waitFor();
    await row('Folios A4').getByText('Varios').waitFor();
  });

  it('downloads the receipt under the expense date, as a PDF', async () => {
    await row('Folios A4').getByTitle('Descargar Recibo').click();
    expect((await downloaded('recibo_2025-03-05.pdf')).equals(PDF)).toBe(true);
  });

  it('keeps the receipt when editing without choosing a file', async () => {
    const before = await storedConcept('Folios A4');
    await app.ui.within(row('Folios A4')).click('Editar');
    await dialog().getByRole('heading', { name: 'Editar Gasto' }).waitFor();
    await dialog().getByText('Archivo existente').waitFor();
    expect(await dialog().getByLabel('Base Imponible').inputValue()).toBe('100');
    await fillForm({ concept: 'Folios A4 (caja)', vat: '0' });
    expect(await saveForm()).toBe('Gasto actualizado');
    const after = await storedConcept('Folios A4 (caja)');
    expect(after).toMatchObject({
      id: before!.id,
      attachment: before!.attachment,
      vatPct: 0,
      vatAmount: 0,
      total: 100,
    });
    expect(after!.createdAt).toBe(before!.createdAt);
  });

  it('shows a VAT of 0 again when editing, and an empty VAT counts as 21', async () => {
    await app.ui.within(row('Folios A4 (caja)')).click('Editar');
    expect(await dialog().getByLabel('IVA %').inputValue()).toBe('0');
    await fillForm({ vat: '' });
    expect(await saveForm()).toBe('Gasto actualizado');
    expect(await storedConcept('Folios A4 (caja)')).toMatchObject({
      vatPct: 21,
      vatAmount: 21,
      total: 121,
    });
  });

  it('stores the base 0.1 unrounded and shows 0.12 €', async () => {
    await openNewForm();
    await fillForm({ date: '2025-03-06', concept: 'Sello', amount: '0.1' });
    expect(await saveForm()).toBe('Gasto registrado');
    const expense = await storedConcept('Sello');
    expect(expense!.vatAmount).toBe(0.021);
    expect(expense!.total).toBeCloseTo(0.121, 12);
    expect('attachment' in expense!).toBe(false);
    await row('Sello').getByText('0.12 €').waitFor();
    await row('Sello').getByText('-', { exact: true }).waitFor();
  });

  it('refuses a base that is not a multiple of 0.01 through the form itself', async () => {
    const count = (await stored()).length;
    await openNewForm();
    await fillForm({ concept: 'Tornillos', amount: '1.234' });
    await app.ui.dialog.click('Guardar Gasto');
    expect(
      await dialog()
        .getByLabel('Base Imponible')
        .evaluate((i: HTMLInputElement) => i.validity.valid),
    ).toBe(false);
    expect((await stored()).length).toBe(count);
    await app.ui.dialog.click('Cancelar');
  });

  it.each([
    ['accepts a receipt of exactly 5 MB', 5 * 1024 * 1024, 'Gasto registrado'],
    [
      'refuses one byte more and writes nothing',
      5 * 1024 * 1024 + 1,
      'El archivo es demasiado grande (Máx 5MB)',
    ],
  ])(
    '%s',
    async (_name, size, toast) => {
      const count = (await stored()).length;
      await openNewForm();
      await fillForm({ concept: `Recibo de ${size} bytes`, amount: '10' });
      const png = Buffer.alloc(size, 7);
      PNG_SIGNATURE.copy(png);
      await dialog()
        .getByLabel('Adjunto (Recibo)')
        .setInputFiles(fileOf(`big-${size}.png`, png));
      expect(await slowSaveToast()).toBe(toast);
      if (size > 5 * 1024 * 1024) {
        expect(await dialog().isVisible()).toBe(true);
        expect((await stored()).length).toBe(count);
        await app.ui.dialog.click('Cancelar');
      } else {
        const expense = await storedConcept(`Recibo de ${size} bytes`);
        expect(Buffer.from(String(expense!.attachment).split(',')[1], 'base64').length).toBe(size);
        await row(`Recibo de ${size} bytes`).getByTitle('Descargar Recibo').click();
        expect((await downloaded(`recibo_${todayUtc()}.png`)).length).toBe(size);
      }
    },
    120_000,
  );

  it.each([
    ['a web page', 'factura.html', Buffer.from('<!DOCTYPE html><html><script>alert(1)</script></html>')],
    ['an archive', 'facturas.zip', Buffer.from([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00])],
    ['a web page named as a PDF', 'factura.pdf', Buffer.from('<html><body>factura</body></html>')],
    ['an empty file', 'factura-vacia.pdf', Buffer.alloc(0)],
  ])('refuses %s as a receipt and writes nothing', async (_name, fileName, bytes) => {
    const count = (await stored()).length;
    await openNewForm();
    await fillForm({ concept: `Recibo ${fileName}`, amount: '10' });
    await dialog().getByLabel('Adjunto (Recibo)').setInputFiles(fileOf(fileName, bytes));
    expect(await saveForm()).toBe('Tipo de archivo no admitido (solo imágenes o PDF)');
    expect(await dialog().isVisible()).toBe(true);
    expect((await stored()).length).toBe(count);
    await app.ui.dialog.click('Cancelar');
  });

  it('stores an image by the type its bytes tell and downloads it under that type', async () => {
    await openNewForm();
    await fillForm({ date: '2025-03-07', concept: 'Ticket de taxi', amount: '12' });
    await dialog().getByLabel('Adjunto (Recibo)').setInputFiles(fileOf('ticket.txt', JPEG));
    expect(await saveForm()).toBe('Gasto registrado');
    expect((await storedConcept('Ticket de taxi'))?.attachment).toBe(
      `data:image/jpeg;base64,${JPEG.toString('base64')}`,
    );
    await row('Ticket de taxi').getByTitle('Descargar Recibo').click();
    expect((await downloaded('recibo_2025-03-07.jpg')).equals(JPEG)).toBe(true);
  });

  it('deletes after the confirmation', async () => {
    const toast = await app.ui.toastAfter(() => app.ui.within(row('Sello')).click('Eliminar'));
    expect(toast).toBe('Gasto eliminado');
    expect(await storedConcept('Sello')).toBeUndefined();
    await row('Sello').waitFor({ state: 'detached' });
  });
});

describe('filters, totals and the CSV export', () => {
  const suppliers = [
    storedContact('s-luz', { type: 'supplier', name: 'Iberluz' }),
    storedContact('s-net', { type: 'supplier', name: 'Redes Norte, S.L.' }),
  ];
  const expense = (id: string, fields: Record<string, unknown>) =>
    storedExpense(id, { category: 'General', paymentMethod: 'transfer', ...fields });
  const seeded = [
    expense('x1', {
      date: '2024-01-10',
      supplierId: 's-luz',
      category: 'Suministros',
      concept: 'Luz enero',
      amount: 50,
      vatAmount: 10.5,
      total: 60.5,
    }),
    expense('x2', {
      date: '2024-01-20',
      supplierId: 's-net',
      category: 'Servicios',
      concept: 'Fibra "300 Mb"',
      amount: 40,
      vatAmount: 8.4,
      total: 48.4,
      paid: false,
    }),
    expense('x3', {
      date: '2024-01-31',
      category: 'Suministros',
      concept: '=HYPERLINK("http://x")',
      amount: 10,
      vatAmount: 2.1,
      total: 12.1,
      paymentMethod: '',
    }),
  ];

  beforeAll(async () => {
    for (const record of await stored()) await app.api.delete('expenses', record.id);
    for (const s of suppliers) await app.api.put('contacts', s);
    // The list comes newest write first: a short pause between writes keeps the order certain.
    for (const e of seeded) {
      await app.api.put('expenses', e);
      await new Promise((r) => setTimeout(r, 3));
    }
    await page.reload();
    await rows().first().waitFor();
  });

  const concepts = async () => await rows().locator('td:nth-child(2) > div:last-child').allTextContents();
  const totals = async () => (await page.getByTestId('expense-total').allTextContents()).map(plainSpaces);
  const setFilter = async (label: string, value: string) => {
    const field = page.locator('.ex-filters').getByLabel(label, { exact: true });
    if ((await field.evaluate((e) => e.tagName)) === 'SELECT') await field.selectOption(value);
    else await field.fill(value);
  };
  const clearFilters = async () => {
    for (const label of ['Búsqueda', 'Desde', 'Hasta']) await setFilter(label, '');
    await setFilter('Proveedor', 'ALL');
    await setFilter('Categoría', 'ALL');
  };

  it('lists the expenses in the order of the data service (newest write first) and sums the totals', async () => {
    expect(await concepts()).toEqual(['=HYPERLINK("http://x")', 'Fibra "300 Mb"', 'Luz enero']);
    expect(await totals()).toEqual([
      'Base Imponible100,00 €',
      'IVA Soportado21,00 €',
      'Total Gastos121,00 €',
    ]);
  });

  it('offers each category once and every supplier', async () => {
    const options = (label: string) =>
      page.locator('.ex-filters').getByLabel(label, { exact: true }).locator('option').allTextContents();
    expect(await options('Categoría')).toEqual(['Todas', 'Suministros', 'Servicios']);
    expect((await options('Proveedor')).sort()).toEqual(['Iberluz', 'Redes Norte, S.L.', 'Todos']);
  });

  it.each<[string, [string, string][], string[]]>([
    ['the Desde day is included', [['Desde', '2024-01-20']], ['=HYPERLINK("http://x")', 'Fibra "300 Mb"']],
    [
      'only Hasta shows everything up to that day',
      [['Hasta', '2024-01-20']],
      ['Fibra "300 Mb"', 'Luz enero'],
    ],
    ['a supplier', [['Proveedor', 's-net']], ['Fibra "300 Mb"']],
    ['a category', [['Categoría', 'Suministros']], ['=HYPERLINK("http://x")', 'Luz enero']],
    ['search by supplier name', [['Búsqueda', 'iberluz']], ['Luz enero']],
    ['Varios is no supplier name', [['Búsqueda', 'Varios']], []],
  ])('filters: %s', async (_name, filters, shown) => {
    await clearFilters();
    for (const [label, value] of filters) await setFilter(label, value);
    await expect.poll(concepts).toEqual(shown);
    expect(await app.ui.button('Exportar CSV').isDisabled()).toBe(shown.length === 0);
    if (shown.length === 0) await page.getByText('No hay gastos registrados con estos filtros.').waitFor();
  });

  it('exports the shown expenses with the exact header, quoting and formula protection', async () => {
    await clearFilters();
    await setFilter('Hasta', '2024-01-31');
    await setFilter('Categoría', 'Suministros');
    await expect.poll(concepts).toEqual(['=HYPERLINK("http://x")', 'Luz enero']);
    await app.ui.button('Exportar CSV').click();
    const bytes = await downloaded(`gastos_export_${todayUtc()}.csv`);
    expect(bytes[0]).not.toBe(0xef); // no byte-order mark
    expect(bytes.toString('utf8')).toBe(
      'Fecha,Proveedor,Concepto,Categoría,Método,Estado,Base,IVA,Total\n' +
        `2024-01-31,"Varios","'=HYPERLINK(""http://x"")","Suministros",-,Pagado,10.00,2.10,12.10\n` +
        '2024-01-10,"Iberluz","Luz enero","Suministros",transfer,Pagado,50.00,10.50,60.50',
    );
  });

  it('keeps a comma in a supplier name and doubles inner quotes', async () => {
    await clearFilters();
    await setFilter('Proveedor', 's-net');
    await expect.poll(concepts).toEqual(['Fibra "300 Mb"']);
    rmSync(join(app.downloads, `gastos_export_${todayUtc()}.csv`), { force: true });
    await app.ui.button('Exportar CSV').click();
    const text = (await downloaded(`gastos_export_${todayUtc()}.csv`)).toString('utf8');
    expect(text.split('\n')[1]).toBe(
      '2024-01-20,"Redes Norte, S.L.","Fibra ""300 Mb""","Servicios",transfer,Pendiente,40.00,8.40,48.40',
    );
  });
});
