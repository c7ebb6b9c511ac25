// The items catalogue: the form's number rules, the stored records, the
// price display, the search and deleting.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useApp } from './support';
import { plainSpaces, type Ui } from './ui';

interface StoredItem {
  id: string;
  name?: string;
  [field: string]: unknown;
}

const app = useApp('/items');
let page: Page;
let ui: Ui;

beforeAll(async () => {
  ({ page, ui } = app);
});

const storedNamed = async (name: string) =>
  (await app.api.all<StoredItem>('items')).filter((i) => i.name === name);
const dialog = () => page.getByRole('dialog');
const card = (name: string) => ui.card('item-card', name);
const search = () => page.getByPlaceholder('Buscar por nombre, SKU, categoría...');

async function createItem(fields: Record<string, string>) {
  await ui.click('Nuevo Artículo');
  for (const [name, value] of Object.entries(fields)) await dialog().locator(`[name="${name}"]`).fill(value);
  return ui.toastAfter(() => ui.dialog.click('Crear Artículo'));
}

describe('items catalogue', () => {
  it('starts empty', async () => {
    await ui.expectText('No hay artículos en el catálogo.');
    await ui.expectText('0 artículos en catálogo');
  });

  it('a new item opens with 21 % and "ud.", and stores numbers', async () => {
    await ui.click('Nuevo Artículo');
    await ui.dialog.expectHeading('Nuevo Artículo');
    expect(await ui.dialog.field('IVA (%)').inputValue()).toBe('21');
    expect(await ui.dialog.field('Unidad').inputValue()).toBe('ud.');
    expect(await ui.dialog.field('Precio (€)').inputValue()).toBe('');
    await ui.dialog.fill('Nombre', 'Diseño web');
    await ui.dialog.fill('SKU / Referencia', 'WEB-01');
    await ui.dialog.fill('Categoría', 'Servicios');
    await ui.dialog.fill('Descripción', 'Maquetación\ny pruebas');
    await ui.dialog.fill('Precio (€)', '1234.5');
    await ui.dialog.fill('IVA (%)', '');
    const toast = await ui.toastAfter(() => ui.dialog.click('Crear Artículo'));
    expect(toast).toBe('Artículo creado');

    const [item] = await storedNamed('Diseño web');
    expect(item).toMatchObject({
      name: 'Diseño web',
      sku: 'WEB-01',
      category: 'Servicios',
      description: 'Maquetación\ny pruebas',
      price: 1234.5,
      vatPct: 21,
      unit: 'ud.',
      active: true,
    });
    expect(typeof item.createdAt).toBe('number');
    expect(plainSpaces(await card('Diseño web').locator('.ct-price').textContent())).toBe('1234,50 €');
    await card('Diseño web').getByText('IVA 21%').waitFor();
    await ui.expectText('1 artículos en catálogo');
  });

  it('a VAT of 0 stays 0', async () => {
    expect(
      await createItem({
        name: 'Libro',
        price: '12.5',
        vatPct: '0',
        category: 'Libros',
      }),
    ).toBe('Artículo creado');
    const [item] = await storedNamed('Libro');
    expect(item).toMatchObject({ price: 12.5, vatPct: 0 });
    await card('Libro').getByText('IVA 0%').waitFor();
    expect(plainSpaces(await card('Libro').locator('.ct-price').textContent())).toBe('12,50 €');

    await ui.cardAction(card('Libro'), 'Editar');
    expect(await ui.dialog.field('IVA (%)').inputValue()).toBe('0');
    await ui.dialog.click('Cancelar');
  });

  it('the number fields refuse what they cannot hold, without writing', async () => {
    await ui.click('Nuevo Artículo');
    await ui.dialog.fill('Nombre', 'Mal precio');
    await ui.dialog.fill('Precio (€)', '1.234');
    await ui.dialog.click('Crear Artículo');
    expect(
      await ui.dialog.field('Precio (€)').evaluate((el) => (el as HTMLInputElement).validity.valid),
    ).toBe(false);
    await ui.dialog.click('Cancelar');
    expect(await storedNamed('Mal precio')).toHaveLength(0);
  });

  it('edits: prefilled from the store, a cleared unit stores the empty text', async () => {
    const [before] = await storedNamed('Diseño web');
    await ui.cardAction(card('Diseño web'), 'Editar');
    await ui.dialog.expectHeading('Editar Artículo');
    expect(await ui.dialog.field('Precio (€)').inputValue()).toBe('1234.5');
    await ui.dialog.fill('Unidad', '');
    await ui.dialog.fill('Precio (€)', '99.99');
    const toast = await ui.toastAfter(() => ui.dialog.click('Guardar Cambios'));
    expect(toast).toBe('Artículo actualizado');
    const [after] = await storedNamed('Diseño web');
    expect(after).toMatchObject({
      id: before.id,
      createdAt: before.createdAt,
      unit: '',
      price: 99.99,
      active: true,
    });
    // An empty unit is offered as "ud." again.
    await ui.cardAction(card('Diseño web'), 'Editar');
    expect(await ui.dialog.field('Unidad').inputValue()).toBe('ud.');
    await ui.dialog.click('Cancelar');
  });

  it('the search matches the category; the count keeps all items', async () => {
    await search().fill('LIBROS');
    await card('Diseño web').waitFor({ state: 'detached' });
    expect(await page.getByTestId('item-card').getByRole('heading').allTextContents()).toEqual(['Libro']);
    await ui.expectText('2 artículos en catálogo');
    await search().fill('web-0');
    await card('Diseño web').waitFor();
    await search().fill('nada');
    await ui.expectText('Sin resultados');
    await search().fill('');
  });

  it('deletes after the question', async () => {
    const question = page.waitForEvent('dialog').then((d) => d.message());
    const toast = await ui.toastAfter(() => ui.cardAction(card('Libro'), 'Eliminar'));
    expect(await question).toBe('¿Eliminar este artículo del catálogo?');
    expect(toast).toBe('Artículo eliminado');
    expect(await storedNamed('Libro')).toHaveLength(0);
    await ui.expectText('1 artículos en catálogo');
  });

  it('shows an imported item without price or rate', async () => {
    const id = '0b4cbd3e-1f5a-4a56-8d5e-6a7b8c9d0e1f';
    await app.api.put('items', { id, name: 'Importado' });
    await ui.open('/items');
    await card('Importado').getByText('IVA 21%').waitFor();
    expect(plainSpaces(await card('Importado').locator('.ct-price').textContent())).toBe('0,00 €');
  });
});
