// Clients and suppliers: the forms, the stored records, the search, the
// switch between the two kinds and "Enviar Mensaje".
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, type OpenedApp } from './support';
import { cardAction, cardNamed, nextToast, watchToasts } from './contacts-support';

interface StoredContact {
  id: string;
  type?: string;
  name?: string;
  [field: string]: unknown;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

let app: OpenedApp;
let page: Page;

beforeAll(async () => {
  app = await openApp('/contacts');
  page = app.page;
  await watchToasts(page);
});
afterAll(async () => app?.close());

const stored = () => app.server.ipc<StoredContact[]>('db_query', { table: 'contacts' });
const storedNamed = async (name: string) => (await stored()).filter((c) => c.name === name);
const dialog = () => page.getByRole('dialog');
const card = (name: string) => cardNamed(page, 'contact-card', name);

/** In-app navigation through the sidebar, without reloading the page. */
async function goTo(label: 'Clientes' | 'Proveedores') {
  await page.locator('nav').getByRole('link', { name: label, exact: true }).click();
  await page.getByRole('heading', { level: 1, name: label, exact: true }).waitFor();
}

async function createContact(kind: 'Cliente' | 'Proveedor', fields: Record<string, string>) {
  await page.getByRole('button', { name: `Nuevo ${kind}` }).click();
  for (const [name, value] of Object.entries(fields)) await dialog().locator(`[name="${name}"]`).fill(value);
  return nextToast(page, () =>
    dialog()
      .getByRole('button', { name: `Crear ${kind}` })
      .click(),
  );
}

describe.each([
  {
    path: 'Clientes',
    singular: 'Cliente',
    kind: 'client',
    name: 'Taller Ruiz',
  },
  {
    path: 'Proveedores',
    singular: 'Proveedor',
    kind: 'supplier',
    name: 'Papelería Sol',
  },
] as const)('$path', ({ path, singular, kind, name }) => {
  beforeAll(async () => goTo(path));

  it('creates a contact with only a name: empty texts, "España" and the kind', async () => {
    await page.getByRole('button', { name: `Nuevo ${singular}` }).click();
    await dialog()
      .getByRole('heading', { name: `Nuevo ${singular}` })
      .waitFor();
    expect(await dialog().getByLabel('País').inputValue()).toBe('España');
    await dialog().getByLabel('Nombre / Razón Social').fill(name);
    const toast = await nextToast(page, () =>
      dialog()
        .getByRole('button', { name: `Crear ${singular}` })
        .click(),
    );
    expect(toast).toBe(`${singular} creado`);
    expect(await dialog().count()).toBe(0);

    const [contact] = await storedNamed(name);
    expect(contact).toMatchObject({
      type: kind,
      name,
      nif: '',
      email: '',
      phone: '',
      address: '',
      city: '',
      zip: '',
      province: '',
      country: 'España',
      notes: '',
    });
    expect(contact.id).toMatch(UUID);
    expect(typeof contact.createdAt).toBe('number');
    expect(typeof contact.updatedAt).toBe('number');
    await card(name).getByText(singular, { exact: true }).waitFor();
    expect(await card(name).getByText('Sin NIF').count()).toBe(1);
  });

  it('edits the contact, keeping its id and creation time', async () => {
    const [before] = await storedNamed(name);
    await cardAction(card(name), 'Editar');
    await dialog()
      .getByRole('heading', { name: `Editar ${singular}` })
      .waitFor();
    expect(await dialog().getByLabel('Nombre / Razón Social').inputValue()).toBe(name);
    await dialog().getByLabel('NIF / CIF').fill('B12345678');
    await dialog().getByLabel('Email').fill('hola@ejemplo.es');
    await dialog().getByLabel('Dirección').fill('Calle Mayor 1');
    await dialog().getByLabel('Notas Internas').fill('Paga a 30 días\nsegunda línea');
    await dialog().getByLabel('País').fill('');
    const toast = await nextToast(page, () =>
      dialog().getByRole('button', { name: 'Guardar Cambios' }).click(),
    );
    expect(toast).toBe(`${singular} actualizado`);

    const [after] = await storedNamed(name);
    expect(after).toMatchObject({
      id: before.id,
      type: kind,
      nif: 'B12345678',
      email: 'hola@ejemplo.es',
      address: 'Calle Mayor 1',
      city: '',
      country: '',
      notes: 'Paga a 30 días\nsegunda línea',
      createdAt: before.createdAt,
    });
    // The address line shows ", " and the empty city; the form offers "España" again.
    await card(name).getByText('Calle Mayor 1,', { exact: true }).waitFor();
    await cardAction(card(name), 'Editar');
    expect(await dialog().getByLabel('País').inputValue()).toBe('España');
    await dialog().getByRole('button', { name: 'Cancelar' }).click();
  });

  it('duplicates with " (Copia)" and every other field kept', async () => {
    expect(await nextToast(page, () => cardAction(card(name), 'Duplicar'))).toBe(
      `${singular} duplicado con éxito`,
    );
    const [original] = await storedNamed(name);
    const [copy] = await storedNamed(`${name} (Copia)`);
    expect(copy.id).not.toBe(original.id);
    const { id: _a, name: _b, createdAt: _c, updatedAt: _d, ...rest } = original;
    expect(copy).toMatchObject({ ...rest, type: kind });

    await nextToast(page, () => cardAction(card(`${name} (Copia)`), 'Duplicar'));
    expect(await storedNamed(`${name} (Copia) (Copia)`)).toHaveLength(1);
  });

  it('deletes after the question', async () => {
    const [copy] = await storedNamed(`${name} (Copia) (Copia)`);
    const question = page.waitForEvent('dialog').then((d) => d.message());
    const toast = await nextToast(page, () => cardAction(card(`${name} (Copia) (Copia)`), 'Eliminar'));
    expect(await question).toBe(`¿Eliminar este ${singular.toLowerCase()}?`);
    expect(toast).toBe(`${singular} eliminado`);
    expect((await stored()).some((c) => c.id === copy.id)).toBe(false);
    await card(`${name} (Copia) (Copia)`).waitFor({ state: 'detached' });
  });
});

describe('list and search', () => {
  beforeAll(async () => {
    await goTo('Clientes');
    await createContact('Cliente', {
      name: 'ana lópez',
      email: 'ana@taller.es',
    });
    await createContact('Cliente', { name: 'Bar Pepe' });
  });

  it('shows only the page kind', async () => {
    await goTo('Proveedores');
    expect(await card('Taller Ruiz').count()).toBe(0);
    await card('Papelería Sol').waitFor();
    await goTo('Clientes');
    expect(await card('Papelería Sol').count()).toBe(0);
  });

  it.each([
    ['LÓPEZ', ['ana lópez']],
    ['TALLER', ['ana lópez', 'Taller Ruiz', 'Taller Ruiz (Copia)']],
    ['pepe', ['Bar Pepe']],
  ])('"%s" finds %j', async (search, names) => {
    await page.getByPlaceholder('Buscar por nombre, email...').fill(search);
    await page.waitForFunction(
      (n) => document.querySelectorAll('[data-testid="contact-card"]').length === n,
      names.length,
    );
    const shown = await page.getByTestId('contact-card').getByRole('heading').allTextContents();
    expect(shown.sort()).toEqual([...names].sort());
  });

  it('shows the empty text when nothing matches', async () => {
    await page.getByPlaceholder('Buscar por nombre, email...').fill('zzz');
    await page.getByText('No se encontraron clientes.').waitFor();
    await page.getByPlaceholder('Buscar por nombre, email...').fill('');
  });

  it('switching kinds drops the other kind search and form', async () => {
    await page.getByPlaceholder('Buscar por nombre, email...').fill('ana');
    await goTo('Proveedores');
    expect(await page.getByPlaceholder('Buscar por nombre, email...').inputValue()).toBe('');
    await page.getByRole('button', { name: 'Nuevo Proveedor' }).click();
    await dialog().locator('[name="name"]').fill('a medias');
    // Back to the clients through the browser history, with the form still open.
    await page.goBack();
    await page.getByRole('heading', { level: 1, name: 'Clientes', exact: true }).waitFor();
    expect(await dialog().count()).toBe(0);
    expect(await page.getByPlaceholder('Buscar por nombre, email...').inputValue()).toBe('');
    expect(await card('Papelería Sol').count()).toBe(0);
    await card('Taller Ruiz').waitFor();
  });

  it('shows records from an import that lack a name, e-mail or type', async () => {
    const id = '6f1c2b1e-8a7d-4c3b-9e2f-0a1b2c3d4e5f';
    await app.server.ipc('db_put', {
      table: 'contacts',
      id,
      data: { id, nif: 'X1' },
    });
    await page.reload();
    await page.waitForSelector('nav');
    await watchToasts(page);
    await page.getByTestId('contact-card').filter({ hasText: 'X1' }).waitFor();
    await page.getByPlaceholder('Buscar por nombre, email...').fill('ana');
    await card('ana lópez').waitFor();
    await page.getByPlaceholder('Buscar por nombre, email...').fill('');
  });
});

describe('failures', () => {
  it('keeps the form open with what was typed when the save fails', async () => {
    await goTo('Clientes');
    await createContact('Cliente', { name: 'Se Borra' });
    const [contact] = await storedNamed('Se Borra');
    await cardAction(card('Se Borra'), 'Editar');
    // Removed behind the page's back: the update finds no record.
    await app.server.ipc('db_delete', { table: 'contacts', id: contact.id });
    await dialog().getByLabel('Teléfono').fill('600 000 000');
    const toast = await nextToast(page, () =>
      dialog().getByRole('button', { name: 'Guardar Cambios' }).click(),
    );
    expect(toast).toBe('Error al guardar');
    expect(await dialog().getByLabel('Teléfono').inputValue()).toBe('600 000 000');
    expect(await storedNamed('Se Borra')).toHaveLength(0);
    await dialog().getByRole('button', { name: 'Cancelar' }).click();
  });
});

describe('Enviar Mensaje', () => {
  const threads = () => app.server.ipc<StoredContact[]>('db_query', { table: 'inbox_threads' });

  it('a double press writes one thread, then the messages screen shows', async () => {
    await goTo('Clientes');
    const [contact] = await storedNamed('Bar Pepe');
    const button = card('Bar Pepe').getByRole('button', {
      name: 'Enviar Mensaje',
    });
    await card('Bar Pepe').hover();
    await button.dblclick();
    await page.waitForURL((url) => url.pathname === '/inbox');
    const written = await threads();
    expect(written).toHaveLength(1);
    expect(written[0]).toMatchObject({
      partyId: contact.id,
      partyType: 'client',
      title: 'Bar Pepe',
    });
    expect(typeof written[0].createdAt).toBe('number');
  });

  it('a later press finds the thread and keeps its title', async () => {
    await goTo('Clientes');
    await cardAction(card('Bar Pepe'), 'Editar');
    await dialog().getByLabel('Nombre / Razón Social').fill('Bar Pepe Nuevo');
    await nextToast(page, () => dialog().getByRole('button', { name: 'Guardar Cambios' }).click());
    await cardAction(card('Bar Pepe Nuevo'), 'Enviar Mensaje');
    await page.waitForURL((url) => url.pathname === '/inbox');
    const written = await threads();
    expect(written).toHaveLength(1);
    expect(written[0].title).toBe('Bar Pepe');
  });
});
