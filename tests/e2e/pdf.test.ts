// The document editor's template and catalogue pickers, the A4 preview and
// the PDF download of an issued invoice, in Chromium against the
// development server (which saves downloads into BRENVALDO_DOWNLOAD_DIR).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { newTemplateConfig } from '../../ui/templates/defaults';
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact, storedInvoice, storedLine, storedTemplate } from '../helpers/records';
import { useApp } from './support';

const FOREIGN = 'Łukasz Wróbel Ștefan Ελένη';
const app = useApp('/', { downloads: true });

beforeAll(async () => {
  await app.api.put('settings', {
    id: 'default',
    companyName: 'Taller Ostrel',
    legalName: 'Taller Ostrel Sociedad Limitada',
    nif: 'B87654321',
    address: 'Calle Mayor 1',
    city: 'Madrid',
    iban: 'ES12 3456 7890 1234 5678 9012',
  });
  await app.api.put(
    'contacts',
    storedContact('client-1', { name: 'Cliente Ejemplo S.L.', nif: 'B12345678', city: 'Sevilla' }),
  );
  await app.api.put(
    'contacts',
    storedContact('client-foreign', { name: FOREIGN, nif: 'PL5260250274', city: 'Kraków' }),
  );
  await app.api.put('items', {
    id: 'item-1',
    name: 'Servicio de Consultoría',
    sku: 'CONS-01',
    price: 760,
    vatPct: 21,
    unit: 'h',
    active: false,
  });
  await app.api.put(
    'templates',
    storedTemplate('tpl-classic', { name: 'Clásica', isDefault: true, tags: ['sobria'] }),
  );
  await app.api.put(
    'templates',
    storedTemplate('tpl-modern', {
      name: 'Moderna',
      defaultNotes: 'Gracias por elegirnos',
      tags: ['color'],
      config: {
        ...newTemplateConfig('invoice'),
        design: { ...newTemplateConfig('invoice').design, headerStyle: 'modern' },
      },
    }),
  );
});

async function waitForFile(path: string): Promise<void> {
  for (let i = 0; i < 100 && !existsSync(path); i++) await new Promise((r) => setTimeout(r, 100));
  if (!existsSync(path)) throw new Error(`${path} was not written`);
}

describe('issued invoice: pickers, preview and PDF', () => {
  const year = new Date().getFullYear();
  const number = `F${year}-001`;

  it('picks a template and a catalogue item, issues, previews, zooms and downloads the PDF', async () => {
    const { page, ui } = app;
    await ui.open('/invoices');
    await ui.click('Nuevo');
    await page.getByLabel('Seleccionar Cliente').selectOption('client-1');

    await page.getByRole('button', { name: 'Cambiar', exact: true }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'color', exact: true }).click();
    await page.getByRole('dialog').getByText('Moderna').click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await page.getByText('Moderna').waitFor();

    await page.getByRole('button', { name: 'Catálogo' }).click();
    await page.getByPlaceholder('Buscar producto o servicio...').fill('cons-01');
    await page.getByRole('dialog').getByText('Servicio de Consultoría').click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    expect(await page.getByLabel('Descripción').inputValue()).toBe('Servicio de Consultoría');

    await ui.click('Emitir Factura');
    await ui.expectToast(`Documento emitido: ${number}`);

    await ui.click('Previsualizar');
    const dialog = page.getByRole('dialog');
    const sheet = dialog.locator('.tpl-sheet');
    await sheet.waitFor();
    const sheetText = (await sheet.innerText()).replace(/\s+/g, ' ');
    for (const expected of [
      number,
      'Cliente Ejemplo S.L.',
      'Taller Ostrel Sociedad Limitada',
      '760,00 €',
      '159,60 €',
      '919,60 €',
    ]) {
      expect(sheetText).toContain(expected);
    }

    await dialog.getByLabel('Ampliar').click();
    await dialog.getByText('90%').waitFor();
    expect(
      await dialog.getByTestId('preview-page').evaluate((el) => (el as HTMLElement).style.transform),
    ).toBe('scale(0.9)');

    await ui.dialog.click('Descargar PDF');
    const file = join(app.downloads, `${number}.pdf`);
    await waitForFile(file);

    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    expect(info).toMatch(/Pages:\s+1\n/);
    expect(info).toMatch(/Page size:\s+595\.2\d x 841\.8\d pts \(A4\)/);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], {
      encoding: 'utf8',
    });
    for (const expected of [
      `Número: ${number}`,
      'Cliente Ejemplo S.L.',
      'Servicio de Consultoría',
      'Taller Ostrel Sociedad Limitada',
    ]) {
      expect(text).toContain(expected);
    }
    // pdftotext writes the no-break space of the money format as a plain space.
    expect(text).toMatch(/Base Imponible\s+760,00 €/);
    expect(text).toMatch(/TOTAL\s+919,60 €/);
  });

  it('a draft stored with totals that disagree with its lines shows, prints and is issued with its lines’ totals', async () => {
    const { page, ui } = app;
    await app.api.put(
      'invoices',
      storedInvoice('inv-stale-totals', {
        number: '(Borrador)',
        status: 'draft',
        contactId: 'client-1',
        templateId: 'tpl-classic',
        lines: [
          storedLine('l1', { description: 'Horas', quantity: 2, price: 50, retentionPct: 15 }),
          storedLine('l2', { description: 'Envío', price: 10, vatPct: 10, discountPct: 50 }),
        ],
        baseTotal: 0,
        vatTotal: 0,
        retentionTotal: 0,
        grandTotal: 0,
      }),
    );
    await ui.open('/invoices/inv-stale-totals');
    await page.getByTestId('grand-total').getByText('111.50 €').waitFor();
    expect(await page.getByTestId('base-total').innerText()).toContain('105.00 €');
    expect(await page.getByTestId('vat-total').innerText()).toContain('21.50 €');
    expect(await page.getByTestId('retention-total').innerText()).toContain('-15.00 €');

    await ui.click('Previsualizar');
    await ui.dialog.click('Descargar PDF');
    const file = join(app.downloads, '(Borrador).pdf');
    await waitForFile(file);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    expect(text).toMatch(/Base Imponible\s+105,00 €/);
    expect(text).toMatch(/TOTAL\s+111,50 €/);
    await page.getByRole('dialog').getByLabel('Cerrar').click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });

    const toast = await ui.toastAfter(() => ui.click('Emitir Factura'));
    expect(toast).toMatch(/^Documento emitido: F\d{4}-\d{3}$/);
    expect(await app.api.get('invoices', 'inv-stale-totals')).toMatchObject({
      status: 'sent',
      baseTotal: 105,
      vatTotal: 21.5,
      retentionTotal: 15,
      grandTotal: 111.5,
    });
  });

  it('prints letters beyond the standard PDF fonts with an embedded font, as the preview shows them', async () => {
    const { page, ui } = app;
    await app.api.put(
      'invoices',
      storedInvoice('inv-foreign', {
        number: 'F2024-050',
        contactId: 'client-foreign',
        templateId: 'tpl-classic',
        date: '2024-06-03',
        dueDate: '2024-07-03',
        lines: [storedLine('l1', { description: FOREIGN })],
        notes: `Entregar a ${FOREIGN}`,
      }),
    );
    await ui.open('/invoices/inv-foreign');
    await ui.click('Previsualizar');
    const dialog = page.getByRole('dialog');
    await dialog.locator('.tpl-sheet').getByText(FOREIGN).first().waitFor();

    const fetched: string[] = [];
    page.on('response', (r) => {
      if (/\.ttf$/.test(new URL(r.url()).pathname))
        fetched.push(`${r.status()} ${r.headers()['content-type']}`);
    });
    await ui.dialog.click('Descargar PDF');
    const file = join(app.downloads, 'F2024-050.pdf');
    await waitForFile(file);

    const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    expect(text.split(FOREIGN), 'client, line and notes').toHaveLength(4);
    expect(text).toContain(`Entregar a ${FOREIGN}`);
    const fonts = execFileSync('pdffonts', [file], { encoding: 'utf8' });
    expect(fonts).toMatch(/^DejaVuSans\s+CID TrueType\s+Identity-H\s+yes\s+no\s+yes/m);
    expect(fonts).not.toMatch(/Helvetica/);
    expect(fetched).toEqual(['200 font/ttf', '200 font/ttf']);
  });
});
