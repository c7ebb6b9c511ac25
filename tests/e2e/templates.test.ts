// Visual templates against the real host: creating one in the editor, making
// it the default of its kind, duplicating and deleting, with the records read
// back; and a design edited in the editor showing in an invoice's preview.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Locator } from 'playwright-core';
import { storedContact, storedTemplate } from '../helpers/records';
import { useApp } from './support';

interface StoredTemplate {
  id: string;
  name: string;
  type: string;
  isDefault: boolean;
  defaultVat: number;
  defaultNotes: string;
  tags: string[];
  config: {
    layout: { id: string; type: string; content?: string }[];
    design: { primaryColor: string };
  };
  createdAt: number;
  updatedAt: number;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

const app = useApp('/templates');

beforeAll(async () => {
  await app.api.put('settings', { id: 'default', companyName: 'Taller Ostrel', nif: 'B87654321' });
  await app.api.put('contacts', storedContact('client-1', { name: 'Vidrios Norte SL', nif: 'B11111111' }));
  await app.api.put(
    'templates',
    storedTemplate('tpl-classic', { name: 'Clásica', isDefault: true, tags: ['sobria'] }),
  );
});

const page = () => app.page;
const templates = () => app.api.all<StoredTemplate>('templates');
const byName = async (name: string) => (await templates()).find((t) => t.name === name);
const defaults = async () => Object.fromEntries((await templates()).map((t) => [t.name, t.isDefault]));
const card = (name: string) => app.ui.card('template-card', name);
const editor = () => page().getByRole('dialog');
const editorSheet = () => editor().getByTestId('editor-preview').locator('.tpl-sheet');
const lastBlock = (): Locator => editor().getByTestId('block-row').last();

describe('templates page', () => {
  it('creates a template in the editor and stores it with the new-template values', async () => {
    await app.ui.open('/templates');
    await app.ui.expectHeading('Plantillas de Documentos');
    await card('Clásica').getByText('PREDETERMINADA').waitFor();
    await app.ui.click('Nueva Plantilla');
    await editor().getByRole('heading', { name: 'Editor de Plantilla: Factura' }).waitFor();
    await editorSheet().getByText('919,36 €').waitFor();
    await app.ui.dialog.fill('Nombre', 'Corporativa');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar'))).toBe('Plantilla creada');
    await editor().waitFor({ state: 'detached' });
    await card('Corporativa').waitFor();

    const created = (await byName('Corporativa'))!;
    expect(created).toMatchObject({
      type: 'invoice',
      isDefault: false,
      defaultVat: 21,
      defaultNotes: '',
      tags: [],
    });
    expect(created.id).toMatch(UUID);
    expect(created.config.layout.map((b) => b.type)).toEqual([
      'header',
      'client',
      'lines',
      'totals',
      'footer',
    ]);
    expect(created.createdAt).toBe(created.updatedAt);
    expect(await defaults()).toEqual({ Clásica: true, Corporativa: false });
  });

  it('makes it the default: the other template of its kind loses the flag and the badge', async () => {
    expect(
      await app.ui.toastAfter(() =>
        card('Corporativa').getByRole('button', { name: 'Hacer Default' }).click(),
      ),
    ).toBe('Plantilla "Corporativa" establecida como predeterminada');
    await card('Corporativa').getByText('PREDETERMINADA').waitFor();
    await card('Clásica').getByRole('button', { name: 'Hacer Default' }).waitFor();
    expect(await card('Clásica').getByText('PREDETERMINADA').count()).toBe(0);
    expect(await defaults()).toEqual({ Clásica: false, Corporativa: true });
  });

  it('duplicates it as a template that is not the default, then deletes the copy', async () => {
    expect(
      await app.ui.toastAfter(() => card('Corporativa').getByRole('button', { name: 'Duplicar' }).click()),
    ).toBe('Plantilla duplicada');
    await card('Corporativa (Copia)').waitFor();
    const [original, copy] = [(await byName('Corporativa'))!, (await byName('Corporativa (Copia)'))!];
    expect(copy.id).not.toBe(original.id);
    expect(copy.isDefault).toBe(false);
    expect(copy.config).toEqual(original.config);
    expect(await defaults()).toEqual({ Clásica: false, Corporativa: true, 'Corporativa (Copia)': false });

    expect(
      await app.ui.toastAfter(() =>
        card('Corporativa (Copia)').getByRole('button', { name: 'Eliminar' }).click(),
      ),
    ).toBe('Plantilla eliminada');
    await card('Corporativa (Copia)').waitFor({ state: 'detached' });
    expect(await defaults()).toEqual({ Clásica: false, Corporativa: true });
  });

  it('makes one copy of a double press of "Duplicar"', async () => {
    await card('Clásica').getByRole('button', { name: 'Duplicar' }).dblclick();
    await card('Clásica (Copia)').waitFor();
    await app.page.waitForTimeout(500);
    const copies = (await app.api.all<StoredTemplate>('templates')).filter(
      (t) => t.name === 'Clásica (Copia)',
    );
    expect(copies).toHaveLength(1);
    expect(await card('Clásica (Copia)').count()).toBe(1);
  });
});

describe('a design edited in the editor', () => {
  it('shows live in the editor and then in the preview of a new invoice', async () => {
    await card('Corporativa').getByRole('button', { name: 'Editar Diseño' }).click();
    await editorSheet().waitFor();
    await editor().getByLabel('Color Principal').fill('#aa0000');
    await editor().getByTitle('Texto').click();
    const content = lastBlock().getByPlaceholder('Contenido...');
    await content.fill('');
    await content.pressSequentially('Gracias, {{client.name}}');
    await editorSheet().getByText('Gracias, Empresa Demo S.L.').waitFor();
    expect(
      await editorSheet()
        .locator('.tpl-header__title')
        .evaluate((el) => getComputedStyle(el).color),
    ).toBe('rgb(170, 0, 0)');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar'))).toBe('Plantilla actualizada');
    await editor().waitFor({ state: 'detached' });

    const stored = (await byName('Corporativa'))!;
    expect(stored.config.design.primaryColor).toBe('#aa0000');
    expect(stored.config.layout.at(-1)).toMatchObject({ type: 'text', content: 'Gracias, {{client.name}}' });

    await app.ui.open('/invoices');
    await app.ui.click('Nuevo');
    await page().getByLabel('Seleccionar Cliente').selectOption('client-1');
    await app.ui.click('Previsualizar');
    const sheet = page().getByRole('dialog').locator('.tpl-sheet');
    await sheet.getByText('Gracias, Vidrios Norte SL').waitFor();
    expect(await sheet.locator('.tpl-header__title').evaluate((el) => getComputedStyle(el).color)).toBe(
      'rgb(170, 0, 0)',
    );
  });
});

describe("the editor's number fields", () => {
  it('store what is typed over an emptied text, and show the default of an empty one once left', async () => {
    await app.ui.open('/templates');
    await app.ui.click('Nueva Plantilla');
    await editorSheet().waitFor();
    await app.ui.dialog.fill('Nombre', 'Números');
    await editor().getByTitle('Texto').click();
    await lastBlock().getByRole('button', { name: 'Abs' }).click();
    const fields = [
      editor().getByLabel('Tamaño Base'),
      lastBlock().getByLabel('X'),
      lastBlock().getByLabel('Y'),
    ];
    for (const field of fields) {
      await app.ui.retype(field, '18');
      expect(await field.inputValue()).toBe('18');
    }
    const base = fields[0];
    await base.fill('');
    await base.blur();
    expect(await base.inputValue()).toBe('10');
    await base.fill('12');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar'))).toBe('Plantilla creada');

    const stored = (await byName('Números')) as unknown as {
      config: { design: { fontSizeBase: number }; layout: { coords?: { x: number; y: number } }[] };
    };
    expect(stored.config.design.fontSizeBase).toBe(12);
    expect(stored.config.layout.at(-1)?.coords).toMatchObject({ x: 18, y: 18 });
  });
});
