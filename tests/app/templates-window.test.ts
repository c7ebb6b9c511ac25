// Visual templates in the real window: a template created in the editor and
// made the default of its kind draws a new invoice's preview with its design
// (a text block, the font and a background image chosen from a file); the
// editor's copy button reaches the window's clipboard.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { storedContact, storedTemplate } from '../helpers/records';
import { PNG_DATA_URL } from '../../ui/templates/testing/fixtures';
import { recordToasts } from '../e2e/ui';
import { useApp } from './support';

type Template = {
  name: string;
  isDefault: boolean;
  config: { design: { font: string; background: { image?: string } } };
};

const CONTENT = 'Hecho en la ventana para {{client.name}}';

describe('a template made in the window', () => {
  const app = useApp({
    home: 'window-templates',
    seed: {
      contacts: [storedContact('c-ventana', { name: 'Vidrios Ventana SL' })],
      templates: [storedTemplate('tpl-classic', { name: 'Clásica', isDefault: true })],
    },
  });

  // Toasts last 3 s; a busy machine may take longer to look, so every toast text is kept.
  const toastShown = (text: string) =>
    app.waitFor(`(window.__toasts || []).includes(${JSON.stringify(text)})`, 20_000);
  const sheetText = (scope: string) =>
    `(document.querySelector(${JSON.stringify(`${scope} .tpl-sheet`)}) || {}).innerText || ''`;

  it('is created in the editor, made the default, and draws the preview of a new invoice', async () => {
    await app.ui.open('/templates');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.expectHeading('Plantillas de Documentos');
    await app.ui.click('Nueva Plantilla');
    await app.ui.expectHeading('Editor de Plantilla: Factura');
    await app.ui.dialog.fill('Nombre', 'Ventana');
    await app.ui.dialog.click('Texto');
    await app.ui.dialog.fill('Contenido', CONTENT);
    await app.ui.dialog.select('Fuente', 'Times');
    const image = join(app.dataFolder, 'fondo.png');
    writeFileSync(image, Buffer.from(PNG_DATA_URL.split(',')[1], 'base64'));
    await app.sendKeys(await app.find('[role=dialog] input[type=file]'), image);
    await app.waitFor(
      `(document.querySelector('[data-testid="editor-preview"] img.tpl-sheet__background') || {}).src === ${JSON.stringify(PNG_DATA_URL)}`,
    );
    await app.waitFor(
      `${sheetText('[data-testid="editor-preview"]')}.includes('Hecho en la ventana para Empresa Demo S.L.')`,
    );
    await app.ui.dialog.click('Variables');
    await app.ui.dialog.click('Copiar {{client.name}}');
    await toastShown('Copiado');
    await app.ui.dialog.click('Guardar');
    await toastShown('Plantilla creada');

    await app.ui.click('Hacer Default');
    await toastShown('Plantilla "Ventana" establecida como predeterminada');
    const stored = await app.api.all<Template>('templates');
    expect(Object.fromEntries(stored.map((t) => [t.name, t.isDefault]))).toEqual({
      Clásica: false,
      Ventana: true,
    });
    const design = stored.find((t) => t.name === 'Ventana')!.config.design;
    expect(design.font).toBe('times');
    expect(design.background.image).toBe(PNG_DATA_URL);

    await app.ui.open('/invoices');
    await app.ui.click('Nuevo');
    await app.ui.expectText('Nuevo Factura');
    await app.ui.select('Seleccionar Cliente', 'Vidrios Ventana SL');
    await app.ui.click('Previsualizar');
    await app.waitFor(
      `${sheetText('[role=dialog]')}.includes('Hecho en la ventana para Vidrios Ventana SL')`,
      20_000,
    );
    const font = await app.execute<string>(
      `return getComputedStyle(document.querySelector('[role=dialog] .tpl-sheet')).fontFamily`,
    );
    expect(font).toContain('Times New Roman');
    expect(
      await app.execute<string>(
        `return document.querySelector('[role=dialog] img.tpl-sheet__background').getAttribute('src')`,
      ),
    ).toBe(PNG_DATA_URL);
  });
});
