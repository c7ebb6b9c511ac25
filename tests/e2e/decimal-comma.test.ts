// Amounts typed the Spanish way: a decimal comma and a point read alike in
// every amount field, a thousands point with a comma reads as thousands, and
// a text that is no number is refused with a visible message, never stored.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact, storedInvoice, storedLine } from '../helpers/records';
import { useApp } from './support';

type Line = { description: string; quantity: number; price: number; discountPct: number; vatPct: number };
type Doc = { id: string; lines: Line[]; baseTotal: number; grandTotal: number };

const CLIENT = storedContact('c-coma', { name: 'Carmen Coma' });

const app = useApp('/invoices');

beforeAll(async () => {
  await app.api.put('contacts', CLIENT);
  await app.ui.open('/invoices');
});

const line = () => app.page.getByTestId('line-row').first();

async function newInvoiceWithLine(values: { quantity: string; price: string; discount?: string }) {
  await app.ui.click('Nuevo');
  await app.page.getByTestId('document-editor').getByText('Nuevo Factura').waitFor();
  await app.ui.select('Seleccionar Cliente', CLIENT.name);
  await app.ui.click('Línea Vacía');
  await line().getByLabel('Descripción').fill('Horas de consultoría');
  await line().getByLabel('Cant.').fill(values.quantity);
  await line().getByLabel('Precio').fill(values.price);
  if (values.discount) await line().getByLabel('Desc%').fill(values.discount);
}

describe('the lines of a document', () => {
  it.each([
    ['1,5', '7,50', undefined, 1.5, 7.5],
    ['2', '7.50', undefined, 2, 7.5],
    ['1', '1.234,50', '2,5', 1, 1234.5],
  ])('quantity %s and price %s are stored as numbers', async (quantity, price, discount, q, p) => {
    const before = new Set((await app.api.all<Doc>('invoices')).map((d) => d.id));
    await newInvoiceWithLine({ quantity, price, discount });
    // This save's own toast: the one of the case before may still be showing.
    expect(await app.ui.toastAfter(() => app.ui.click('Guardar'))).toBe('Borrador guardado');
    const [saved] = (await app.api.all<Doc>('invoices')).filter((d) => !before.has(d.id));
    expect(saved.lines[0]).toMatchObject({ quantity: q, price: p, discountPct: discount ? 2.5 : 0 });
    expect(saved.baseTotal).toBeCloseTo(q * p * (1 - (discount ? 0.025 : 0)), 2);
  });

  it('refuses a price that is no number, with a message, and stores nothing', async () => {
    const count = (await app.api.all<Doc>('invoices')).length;
    await newInvoiceWithLine({ quantity: '1', price: '7,5,0' });
    expect(await line().getByLabel('Precio').getAttribute('aria-invalid')).toBe('true');
    const toast = await app.ui.toastAfter(() => app.ui.click('Guardar'));
    expect(toast).toMatch(/no es un número válido/);
    expect((await app.api.all<Doc>('invoices')).length).toBe(count);
    // Mended, the same form saves.
    await line().getByLabel('Precio').fill('7,50');
    expect(await app.ui.toastAfter(() => app.ui.click('Guardar'))).toBe('Borrador guardado');
  });

  it('shows a stored numeric text as the number the totals count', async () => {
    await app.api.put(
      'invoices',
      storedInvoice('inv-text', {
        number: 'F-BORRADOR',
        status: 'draft',
        contactId: CLIENT.id,
        lines: [storedLine('l1', { description: 'Importada', quantity: '2', price: '12,5' })],
      }),
    );
    await app.ui.open('/invoices/inv-text');
    expect(await line().getByLabel('Cant.').inputValue()).toBe('2');
    expect(await line().getByLabel('Precio').inputValue()).toBe('12.5');
    expect(await line().getByTestId('line-total').innerText()).toBe('25.00€');
  });
});

describe('the items form', () => {
  it('stores "12,5" as 12.5 and refuses a price with more than two decimals', async () => {
    await app.ui.open('/items');
    await app.ui.click('Nuevo Artículo');
    await app.ui.dialog.fill('Nombre', 'Hora de diseño');
    await app.ui.dialog.fill('Precio (€)', '12,5');
    await app.ui.dialog.fill('IVA (%)', '10');
    await app.ui.dialog.click('Crear Artículo');
    await app.ui.expectToast('Artículo creado');
    const [item] = (await app.api.all<{ name: string; price: number; vatPct: number }>('items')).filter(
      (i) => i.name === 'Hora de diseño',
    );
    expect(item).toMatchObject({ price: 12.5, vatPct: 10 });

    await app.ui.click('Nuevo Artículo');
    await app.ui.dialog.fill('Nombre', 'Mal precio');
    await app.ui.dialog.fill('Precio (€)', '0,125');
    await app.ui.dialog.expectText('Como máximo 2 decimales');
    await app.ui.dialog.click('Crear Artículo');
    await app.ui.dialog.click('Cancelar');
    expect((await app.api.all<{ name: string }>('items')).some((i) => i.name === 'Mal precio')).toBe(false);
  });
});

describe('the default VAT of the settings', () => {
  const stored = async () => (await app.api.get<{ defaultVat?: string }>('settings', 'default'))?.defaultVat;

  it.each(['21.5', '4,25', '0.5'])('refuses %s before anything is stored', async (typed) => {
    await app.ui.open('/settings');
    await app.page.getByRole('tab', { name: 'Facturación' }).click();
    const before = await stored();
    await app.ui.fill('IVA por defecto (%)', typed);
    await app.ui.expectText('Debe ser un número entero');
    await app.ui.click('Guardar Configuración');
    expect(
      await app.ui.field('IVA por defecto (%)').evaluate((i: HTMLInputElement) => i.validity.valid),
    ).toBe(false);
    await app.page.waitForTimeout(300);
    expect(await stored()).toBe(before);
  });

  it('stores a whole rate', async () => {
    await app.ui.open('/settings');
    await app.page.getByRole('tab', { name: 'Facturación' }).click();
    await app.ui.fill('IVA por defecto (%)', '10');
    await app.ui.click('Guardar Configuración');
    await app.ui.expectToast('Configuración guardada correctamente');
    expect(await stored()).toBe('10');
  });
});
