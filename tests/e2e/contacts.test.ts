// Clients and suppliers: the forms, the stored records, the search, the
// switch between the two kinds and "Enviar Mensaje".
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useApp } from './support';
import type { Ui } from './ui';

interface StoredContact {
  id: string;
  type?: string;
  name?: string;
  [field: string]: unknown;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

const app = useApp('/contacts');
let page: Page;
let ui: Ui;

beforeAll(async () => {
  ({ page, ui } = app);
});

const stored = () => app.api.all<StoredContact>('contacts');
const storedNamed = async (name: string) => (await stored()).filter((c) => c.name === name);
const dialog = () => page.getByRole('dialog');
const card = (name: string) => ui.card('contact-card', name);
const search = () => page.getByPlaceholder('Buscar por nombre, email...');

/** In-app navigation through the sidebar, without reloading the page. */
async function goTo(label: 'Clientes' | 'Proveedores') {
  await ui.go(label);
  await ui.expectHeading(label);
}

async function createContact(kind: 'Cliente' | 'Proveedor', fields: Record<string, string>) {
  await ui.click(`Nuevo ${kind}`);
  for (const [name, value] of Object.entries(fields)) await dialog().locator(`[name="${name}"]`).fill(value);
  return ui.toastAfter(() => ui.dialog.click(`Crear ${kind}`));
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
    await ui.click(`Nuevo ${singular}`);
    await ui.dialog.expectHeading(`Nuevo ${singular}`);
    expect(await ui.dialog.field('País').inputValue()).toBe('España');
    await ui.dialog.fill('Nombre / Razón Social', name);
    const toast = await ui.toastAfter(() => ui.dialog.click(`Crear ${singular}`));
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
    await ui.cardAction(card(name), 'Editar');
    await ui.dialog.expectHeading(`Editar ${singular}`);
    expect(await ui.dialog.field('Nombre / Razón Social').inputValue()).toBe(name);
    await ui.dialog.fill('NIF / CIF', 'B12345678');
    await ui.dialog.fill('Email', 'hola@ejemplo.es');
    await ui.dialog.fill('Dirección', 'Calle Mayor 1');
    await ui.dialog.fill('Notas Internas', 'Paga a 30 días\nsegunda línea');
    await ui.dialog.fill('País', '');
    const toast = await ui.toastAfter(() => ui.dialog.click('Guardar Cambios'));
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
    await ui.cardAction(card(name), 'Editar');
    expect(await ui.dialog.field('País').inputValue()).toBe('España');
    await ui.dialog.click('Cancelar');
  });

  it('duplicates with " (Copia)" and every other field kept', async () => {
    expect(await ui.toastAfter(() => ui.cardAction(card(name), 'Duplicar'))).toBe(
      `${singular} duplicado con éxito`,
    );
    const [original] = await storedNamed(name);
    const [copy] = await storedNamed(`${name} (Copia)`);
    expect(copy.id).not.toBe(original.id);
    const { id: _a, name: _b, createdAt: _c, updatedAt: _d, ...rest } = original;
    expect(copy).toMatchObject({ ...rest, type: kind });

    await ui.toastAfter(() => ui.cardAction(card(`${name} (Copia)`), 'Duplicar'));
    expect(await storedNamed(`${name} (Copia) (Copia)`)).toHaveLength(1);
  });

  it('deletes after the question', async () => {
    const [copy] = await storedNamed(`${name} (Copia) (Copia)`);
    const question = page.waitForEvent('dialog').then((d) => d.message());
    const toast = await ui.toastAfter(() => ui.cardAction(card(`${name} (Copia) (Copia)`), 'Eliminar'));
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
  ])('"%s" finds %j', async (text, names) => {
    await search().fill(text);
    await page.waitForFunction(
      (n) => document.querySelectorAll('[data-testid="contact-card"]').length === n,
      names.length,
    );
    const shown = await page.getByTestId('contact-card').getByRole('heading').allTextContents();
    expect(shown.sort()).toEqual([...names].sort());
  });

  it('shows the empty text when nothing matches', async () => {
    await search().fill('zzz');
    await ui.expectText('No se encontraron clientes.');
    await search().fill('');
  });

  it('switching kinds drops the other kind search and form', async () => {
    await search().fill('ana');
    await goTo('Proveedores');
    expect(await search().inputValue()).toBe('');
    await ui.click('Nuevo Proveedor');
    await dialog().locator('[name="name"]').fill('a medias');
    // Back to the clients through the browser history, with the form still open.
    await page.goBack();
    await page.getByRole('heading', { level: 1, name: 'Clientes', exact: true }).waitFor();
    expect(await dialog().count()).toBe(0);
    expect(await search().inputValue()).toBe('');
    expect(await card('Papelería Sol').count()).toBe(0);
    await card('Taller Ruiz').waitFor();
  });

  it('shows records from an import that lack a name, e-mail or type', async () => {
    const id = '6f1c2b1e-8a7d-4c3b-9e2f-0a1b2c3d4e5f';
    await app.api.put('contacts', { id, nif: 'X1' });
    await ui.open('/contacts');
    await page.getByTestId('contact-card').filter({ hasText: 'X1' }).waitFor();
    await search().fill('ana');
    await card('ana lópez').waitFor();
    await search().fill('');
  });
});

describe('failures', () => {
  it('keeps the form open with what was typed when the save fails', async () => {
    await goTo('Clientes');
    await createContact('Cliente', { name: 'Se Borra' });
    const [contact] = await storedNamed('Se Borra');
    await ui.cardAction(card('Se Borra'), 'Editar');
    // Removed behind the page's back: the update finds no record.
    await app.api.delete('contacts', contact.id);
    await ui.dialog.fill('Teléfono', '600 000 000');
    const toast = await ui.toastAfter(() => ui.dialog.click('Guardar Cambios'));
    expect(toast).toBe('Error al guardar');
    expect(await ui.dialog.field('Teléfono').inputValue()).toBe('600 000 000');
    expect(await storedNamed('Se Borra')).toHaveLength(0);
    await ui.dialog.click('Cancelar');
  });
});

describe('Enviar Mensaje', () => {
  const threads = () => app.api.all<StoredContact>('inbox_threads');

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
    await ui.cardAction(card('Bar Pepe'), 'Editar');
    await ui.dialog.fill('Nombre / Razón Social', 'Bar Pepe Nuevo');
    await ui.toastAfter(() => ui.dialog.click('Guardar Cambios'));
    await ui.cardAction(card('Bar Pepe Nuevo'), 'Enviar Mensaje');
    await page.waitForURL((url) => url.pathname === '/inbox');
    const written = await threads();
    expect(written).toHaveLength(1);
    expect(written[0].title).toBe('Bar Pepe');
  });
});
