// The items catalogue: the form's number rules, the stored records, the
// price display, the search and deleting.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, type OpenedApp } from './support';
import { cardAction, cardNamed, nextToast, plainSpaces, watchToasts } from './contacts-support';

interface StoredItem {
  id: string;
  name?: string;
  [field: string]: unknown;
}

let app: OpenedApp;
let page: Page;

beforeAll(async () => {
  app = await openApp('/items');
  page = app.page;
  await watchToasts(page);
});
afterAll(async () => app?.close());

const storedNamed = async (name: string) =>
  (await app.server.ipc<StoredItem[]>('db_query', { table: 'items' })).filter((i) => i.name === name);
const dialog = () => page.getByRole('dialog');
const card = (name: string) => cardNamed(page, 'item-card', name);
const search = () => page.getByPlaceholder('Buscar por nombre, SKU, categoría...');

async function createItem(fields: Record<string, string>) {
  await page.getByRole('button', { name: 'Nuevo Artículo' }).click();
  for (const [name, value] of Object.entries(fields)) await dialog().locator(`[name="${name}"]`).fill(value);
  return nextToast(page, () => dialog().getByRole('button', { name: 'Crear Artículo' }).click());
}

describe('items catalogue', () => {
  it('starts empty', async () => {
    await page.getByText('No hay artículos en el catálogo.').waitFor();
    await page.getByText('0 artículos en catálogo').waitFor();
  });

  it('a new item opens with 21 % and "ud.", and stores numbers', async () => {
    await page.getByRole('button', { name: 'Nuevo Artículo' }).click();
    await dialog().getByRole('heading', { name: 'Nuevo Artículo' }).waitFor();
    expect(await dialog().getByLabel('IVA (%)').inputValue()).toBe('21');
    expect(await dialog().getByLabel('Unidad').inputValue()).toBe('ud.');
    expect(await dialog().getByLabel('Precio (€)').inputValue()).toBe('');
    await dialog().getByLabel('Nombre').fill('Diseño web');
    await dialog().getByLabel('SKU / Referencia').fill('WEB-01');
    await dialog().getByLabel('Categoría').fill('Servicios');
    await dialog().getByLabel('Descripción').fill('Maquetación\ny pruebas');
    await dialog().getByLabel('Precio (€)').fill('1234.5');
    await dialog().getByLabel('IVA (%)').fill('');
    const toast = await nextToast(page, () =>
      dialog().getByRole('button', { name: 'Crear Artículo' }).click(),
    );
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
    await page.getByText('1 artículos en catálogo').waitFor();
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

    await cardAction(card('Libro'), 'Editar');
    expect(await dialog().getByLabel('IVA (%)').inputValue()).toBe('0');
    await dialog().getByRole('button', { name: 'Cancelar' }).click();
  });

  it('the number fields refuse what they cannot hold, without writing', async () => {
    await page.getByRole('button', { name: 'Nuevo Artículo' }).click();
    await dialog().getByLabel('Nombre').fill('Mal precio');
    await dialog().getByLabel('Precio (€)').fill('1.234');
    await dialog().getByRole('button', { name: 'Crear Artículo' }).click();
    expect(
      await dialog()
        .getByLabel('Precio (€)')
        .evaluate((el) => (el as HTMLInputElement).validity.valid),
    ).toBe(false);
    await dialog().getByRole('button', { name: 'Cancelar' }).click();
    expect(await storedNamed('Mal precio')).toHaveLength(0);
  });

  it('edits: prefilled from the store, a cleared unit stores the empty text', async () => {
    const [before] = await storedNamed('Diseño web');
    await cardAction(card('Diseño web'), 'Editar');
    await dialog().getByRole('heading', { name: 'Editar Artículo' }).waitFor();
    expect(await dialog().getByLabel('Precio (€)').inputValue()).toBe('1234.5');
    await dialog().getByLabel('Unidad').fill('');
    await dialog().getByLabel('Precio (€)').fill('99.99');
    const toast = await nextToast(page, () =>
      dialog().getByRole('button', { name: 'Guardar Cambios' }).click(),
    );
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
    await cardAction(card('Diseño web'), 'Editar');
    expect(await dialog().getByLabel('Unidad').inputValue()).toBe('ud.');
    await dialog().getByRole('button', { name: 'Cancelar' }).click();
  });

  it('the search matches the category; the count keeps all items', async () => {
    await search().fill('LIBROS');
    await card('Diseño web').waitFor({ state: 'detached' });
    expect(await page.getByTestId('item-card').getByRole('heading').allTextContents()).toEqual(['Libro']);
    await page.getByText('2 artículos en catálogo').waitFor();
    await search().fill('web-0');
    await card('Diseño web').waitFor();
    await search().fill('nada');
    await page.getByText('Sin resultados').waitFor();
    await search().fill('');
  });

  it('deletes after the question', async () => {
    const question = page.waitForEvent('dialog').then((d) => d.message());
    const toast = await nextToast(page, () => cardAction(card('Libro'), 'Eliminar'));
    expect(await question).toBe('¿Eliminar este artículo del catálogo?');
    expect(toast).toBe('Artículo eliminado');
    expect(await storedNamed('Libro')).toHaveLength(0);
    await page.getByText('1 artículos en catálogo').waitFor();
  });

  it('shows an imported item without price or rate', async () => {
    const id = '0b4cbd3e-1f5a-4a56-8d5e-6a7b8c9d0e1f';
    await app.server.ipc('db_put', {
      table: 'items',
      id,
      data: { id, name: 'Importado' },
    });
    await page.reload();
    await page.waitForSelector('nav');
    await card('Importado').getByText('IVA 21%').waitFor();
    expect(plainSpaces(await card('Importado').locator('.ct-price').textContent())).toBe('0,00 €');
  });
});
