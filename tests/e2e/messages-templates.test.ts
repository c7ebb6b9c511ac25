// E-mail templates against the real host: the list, the block editor and
// what its autosave stores, the variables, the final preview in its sandboxed
// frame, the WhatsApp tab, duplicating and deleting.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Locator } from 'playwright-core';
import { useApp } from './support';

interface StoredBlock {
  id: string;
  type: string;
  content?: string;
  href?: string;
  styles?: Record<string, unknown>;
}
interface StoredTemplate {
  id: string;
  name: string;
  subject: string;
  bodyHtml: string;
  bodyText: string;
  blocks: StoredBlock[];
  theme?: string;
  whatsappText?: string;
  createdAt: number;
  updatedAt: number;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const SAVED = 'Plantilla guardada correctamente';

const app = useApp('/settings');

const page = () => app.page;
const stored = (id: string) => app.api.get<StoredTemplate>('email_templates', id);
const templateId = () => app.ui.pathname().split('/').pop()!;
const canvasBlocks = () => page().getByTestId('email-canvas').locator('.msg-block');
const saveState = () => page().getByTestId('save-state');
/** Waits until the editor's autosave has stored a record for which `check` holds. */
async function storedWhen(check: (t: StoredTemplate) => boolean): Promise<StoredTemplate> {
  await expect.poll(async () => check((await stored(templateId()))!), { timeout: 10_000 }).toBe(true);
  return (await stored(templateId()))!;
}

async function createTemplate(): Promise<string> {
  await app.ui.open('/settings/email-templates');
  await app.ui.expectHeading('Plantillas de Email');
  expect(await app.ui.toastAfter(() => app.ui.click('Nueva Plantilla'))).toContain(
    'Plantilla creada. Redirigiendo al editor...',
  );
  await page().waitForURL((url) => /^\/settings\/email-templates\/[0-9a-f-]{36}$/.test(url.pathname));
  await app.ui.expectText('Editor Omnicanal');
  return templateId();
}

async function addBlock(label: string) {
  await page().locator('.msg-palette').getByRole('button', { name: label, exact: true }).click();
}

describe('the way in', () => {
  it('leads from the settings e-mail tab to the list, empty at first', async () => {
    await page().getByRole('tab', { name: 'Email / WhatsApp' }).click();
    await app.ui.click('Plantillas de Email');
    await page().waitForURL((url) => url.pathname === '/settings/email-templates');
    await app.ui.expectHeading('Plantillas de Email');
    await app.ui.expectText('Nombre');
    await app.ui.expectText('Sin plantillas');
    await app.ui.button('Crear mi primera plantilla').waitFor();
  });
});

describe('a new template', () => {
  let id: string;
  beforeAll(async () => {
    id = await createTemplate();
  });

  it('is stored as the list creates it and saved once, rendered, 800 ms after opening', async () => {
    expect(id).toMatch(UUID);
    const saved = await storedWhen((t) => t.bodyHtml !== '');
    expect(saved).toMatchObject({ name: 'Nueva Plantilla', subject: 'Sin asunto', bodyText: '', blocks: [] });
    expect(saved.theme).toBeUndefined();
    expect(saved.whatsappText).toBeUndefined();
    expect(saved.bodyHtml.startsWith('<!DOCTYPE html>')).toBe(true);
    expect(saved.bodyHtml).toContain('<title>Sin asunto</title>');
    await app.ui.expectToast(SAVED);
    await expect.poll(() => saveState().textContent()).toContain('Guardado');
    expect(app.ui.pathname()).toBe(`/settings/email-templates/${id}`);
  });

  it('shows the empty canvas, and its panel adds a text block', async () => {
    await app.ui.expectText('Sin Selección');
    await app.ui.click('Crea tu primer bloque de diseño');
    await expect.poll(() => canvasBlocks().count()).toBe(1);
    await app.ui.expectText('Propiedades');
    expect(await page().locator('textarea[name="content"]').inputValue()).toBe('Escribe tu texto aquí...');
  });

  it('stores typed content after the pause, with the HTML keeping its placeholders', async () => {
    await storedWhen((t) => t.blocks.length === 1);
    const content = page().locator('textarea[name="content"]');
    await content.fill('Hola');
    await content.pressSequentially(' {{cliente_nombre}}, gracias', { delay: 40 });
    const saved = await storedWhen((t) => t.blocks[0]?.content === 'Hola {{cliente_nombre}}, gracias');
    expect(saved.blocks[0]).toMatchObject({
      type: 'text',
      styles: { align: 'left', fontSize: 14, paddingY: 8, paddingX: 16 },
    });
    expect(saved.blocks[0].id).toMatch(UUID);
    expect(saved.bodyHtml).toContain('Hola {{cliente_nombre}}, gracias');
  });

  it('inserts a variable at the cursor of the focused field and keeps focus and cursor there', async () => {
    const content = page().locator('textarea[name="content"]');
    await content.fill('Total: .');
    await content.evaluate((el: HTMLTextAreaElement) => {
      el.focus();
      el.setSelectionRange(7, 7);
    });
    await page()
      .locator('.msg-props')
      .getByRole('button', { name: /^Total/ })
      .click();
    expect(await content.inputValue()).toBe('Total: {{doc_total}}.');
    const focus = await content.evaluate((el: HTMLTextAreaElement) => ({
      focused: document.activeElement === el,
      cursor: el.selectionStart,
    }));
    expect(focus).toEqual({ focused: true, cursor: 'Total: {{doc_total}}'.length });
    await storedWhen((t) => t.blocks[0]?.content === 'Total: {{doc_total}}.');
  });

  it('appends a variable to the content when no field has the focus', async () => {
    await page().locator('.msg-props h3').click();
    await page()
      .locator('.msg-props')
      .getByRole('button', { name: /^Fecha/ })
      .click();
    await storedWhen((t) => t.blocks[0]?.content === 'Total: {{doc_total}}.{{doc_fecha}}');
  });

  it("puts a variable into a button's link at its cursor", async () => {
    await addBlock('Botón');
    await expect.poll(() => canvasBlocks().count()).toBe(2);
    const link = page().locator('input[name="href"]');
    await link.fill('https://pagos.example/?ref=');
    await link.evaluate((el: HTMLInputElement) => {
      el.focus();
      el.setSelectionRange(el.value.length, el.value.length);
    });
    await page()
      .locator('.msg-props')
      .getByRole('button', { name: /^Número documento/ })
      .click();
    const saved = await storedWhen((t) => t.blocks[1]?.href === 'https://pagos.example/?ref={{doc_numero}}');
    expect(saved.blocks[1]).toMatchObject({ type: 'button', content: 'Ver documento' });
  });

  it('draws a button without link faded, with its notice while selected', async () => {
    await page().locator('input[name="href"]').fill('');
    await app.ui.expectText('Falta el enlace del botón');
    expect(
      await page()
        .locator('.msg-canvas-button')
        .evaluate((el) => getComputedStyle(el).opacity),
    ).toBe('0.6');
    await page().locator('input[name="href"]').fill('{{doc_link}}');
  });

  it.each([
    ['Tamaño Fuente', 'fontSize', '16'],
    ['Espaciado Y (Vertical)', 'paddingY', '0'],
    ['Margen X (Lateral)', 'paddingX', '0'],
  ])(
    '"%s" stores what is typed over an emptied field, and an empty field as 0 once left',
    async (label, member, shown) => {
      const field = page().locator('.msg-prop', { hasText: label }).locator('input');
      await app.ui.retype(field, '18');
      expect(await field.inputValue()).toBe('18');
      await storedWhen((t) => t.blocks[1]?.styles?.[member] === 18);

      await field.fill('');
      await field.blur();
      expect(await field.inputValue()).toBe(shown);
      await storedWhen((t) => t.blocks[1]?.styles?.[member] === 0);
    },
  );

  it('reorders by drag and drop and stores the new order', async () => {
    await addBlock('Título');
    await addBlock('Divisor');
    await expect.poll(() => canvasBlocks().count()).toBe(4);
    const types = () =>
      canvasBlocks().evaluateAll((els) => els.map((el) => el.getAttribute('data-block-type')));
    expect(await types()).toEqual(['text', 'button', 'heading', 'divider']);
    await canvasBlocks().nth(0).dragTo(canvasBlocks().nth(2));
    expect(await types()).toEqual(['button', 'heading', 'text', 'divider']);
    await canvasBlocks().nth(3).dragTo(canvasBlocks().nth(1));
    expect(await types()).toEqual(['button', 'divider', 'heading', 'text']);
    await storedWhen((t) => t.blocks.map((b) => b.type).join() === 'button,divider,heading,text');
  });

  it('removes the selected block and shows "Sin Selección"', async () => {
    await canvasBlocks().nth(1).click();
    await app.ui.expectText('divider');
    await app.ui.click('Eliminar Bloque');
    await app.ui.expectText('Sin Selección');
    await storedWhen((t) => t.blocks.map((b) => b.type).join() === 'button,heading,text');
  });

  it('stores the chosen theme', async () => {
    await page().getByLabel('Tema').selectOption({ label: 'Tema: Dark-Light' });
    await storedWhen((t) => t.theme === 'dark-light');
  });
});

describe('the final preview', () => {
  const frame = () => page().frameLocator('iframe[title="Email Preview"]');

  it('shows the real e-mail, filled with sample values, in a frame without scripts or origin', async () => {
    const id = await createTemplate();
    await addBlock('Título');
    await page().locator('textarea[name="content"]').fill('Factura {{doc_numero}}');
    await addBlock('Texto');
    await page()
      .locator('textarea[name="content"]')
      .fill(
        'Hola <b>{{cliente_nombre}}</b><img src="x" onerror="parent.document.title=\'roto\'"><script>parent.document.title=\'roto\'</script>',
      );
    await storedWhen((t) => t.blocks.length === 2 && (t.blocks[1].content ?? '').startsWith('Hola <b>'));
    await app.ui.click('Vista Final');
    await app.ui.expectText('Simulación Cliente Email');
    const iframe = page().locator('iframe[title="Email Preview"]');
    expect(await iframe.getAttribute('sandbox')).toBe('');
    await frame().locator('h1').waitFor();
    expect(await frame().locator('h1').textContent()).toBe('Factura F2026-004');
    expect(await frame().locator('b').textContent()).toBe('Lucía Fernández');
    await page().waitForTimeout(300);
    expect(await page().title()).toBe('Brenvaldo Ostrel');
    expect(id).toMatch(UUID);
  });

  it('applies the inline styles of the e-mail under the page policy', async () => {
    const h1 = frame().locator('h1');
    const style = await h1.evaluate((el) => {
      const s = getComputedStyle(el);
      return { fontSize: s.fontSize, color: s.color, fontWeight: s.fontWeight };
    });
    // The palette's heading: 22 px, bold; the corporate text colour #475569.
    expect(style).toEqual({ fontSize: '22px', color: 'rgb(71, 85, 105)', fontWeight: '700' });
  });

  it('closes with its cross only', async () => {
    await page()
      .getByRole('dialog', { name: 'Simulación Cliente Email' })
      .getByRole('button', { name: 'Cerrar' })
      .click();
    await expect.poll(() => page().locator('iframe[title="Email Preview"]').count()).toBe(0);
  });
});

describe('the WhatsApp tab', () => {
  const area = () => page().getByLabel('Contenido de WhatsApp', { exact: true });
  const bubble = () => page().getByTestId('whatsapp-bubble');

  it('shows the default text filled with sample values while the template has none', async () => {
    await page().getByRole('tab', { name: 'WhatsApp' }).click();
    await app.ui.expectText('Sin texto manual');
    const text = await bubble().innerText();
    expect(text).toContain('Hola Lucía Fernández,');
    expect(text).toContain('Te enviamos la F2026-004 por un total de 1.250,00 €.');
    expect(text).toMatch(/Puedes verla aquí: \n\S+/);
  });

  it('generates the text from the blocks, keeping the placeholders, and stores it', async () => {
    expect(await app.ui.toastAfter(() => app.ui.click('Autogenerar desde Email'))).toContain(
      'Texto generado correctamente',
    );
    const expected = '*FACTURA *\n\nHola <b>{{cliente_nombre}}</b>';
    await expect
      .poll(() => area().inputValue())
      .toMatch(/^\*FACTURA \*\n\nHola <b>\{\{cliente_nombre\}\}<\/b>/);
    await storedWhen((t) => (t.whatsappText ?? '').startsWith(expected));
  });

  it('inserts a variable at the cursor and gives the focus back after it', async () => {
    await area().fill('Hola , adiós');
    await area().evaluate((el: HTMLTextAreaElement) => el.setSelectionRange(5, 5));
    await page()
      .locator('.msg-editor__side')
      .getByRole('button', { name: /^Cliente nombre/ })
      .click();
    await expect.poll(() => area().inputValue()).toBe('Hola {{cliente_nombre}}, adiós');
    await expect
      .poll(() =>
        area().evaluate((el: HTMLTextAreaElement) => document.activeElement === el && el.selectionStart),
      )
      .toBe('Hola {{cliente_nombre}}'.length);
    expect(await bubble().innerText()).toContain('Hola Lucía Fernández, adiós');
    await storedWhen((t) => t.whatsappText === 'Hola {{cliente_nombre}}, adiós');
  });
});

describe('closing the editor', () => {
  it('stores the last change even when it closes before the pause has passed', async () => {
    const id = templateId();
    await page().getByRole('tab', { name: 'WhatsApp' }).click();
    await page().getByLabel('Contenido de WhatsApp', { exact: true }).fill('Último cambio');
    await app.ui.click('Cerrar editor');
    await page().waitForURL((url) => url.pathname === '/settings/email-templates');
    await expect.poll(async () => (await stored(id))?.whatsappText, { timeout: 5_000 }).toBe('Último cambio');
  });
});

describe('the list', () => {
  const rows = () => page().getByTestId('email-template-row');
  const row = (name: string): Locator => rows().filter({ has: page().getByText(name, { exact: true }) });
  const designed: StoredTemplate = {
    id: 'e2e-designed',
    name: 'Recordatorio',
    subject: 'Tu factura {{doc_numero}}',
    bodyHtml: '<!DOCTYPE html><html></html>',
    bodyText: 'texto',
    blocks: [
      { id: 'b-1', type: 'heading', content: 'Hola' },
      { id: 'b-2', type: 'button', href: '{{doc_link}}', styles: { align: 'center' } },
    ],
    theme: 'minimal',
    whatsappText: 'Hola {{cliente_nombre}}',
    createdAt: 1000,
    updatedAt: 1000,
  };

  beforeAll(async () => {
    for (const t of await app.api.all('email_templates')) await app.api.delete('email_templates', t.id);
    await app.api.put('email_templates', designed);
    await app.ui.open('/settings/email-templates');
  });

  it('shows each template with its name and subject', async () => {
    await expect.poll(() => rows().count()).toBe(1);
    await row('Recordatorio').getByText('Tu factura {{doc_numero}}', { exact: true }).waitFor();
  });

  it('duplicates a template whole under a new id, and a duplicate again', async () => {
    expect(
      await app.ui.toastAfter(() => row('Recordatorio').getByRole('button', { name: 'Duplicar' }).click()),
    ).toContain('Plantilla duplicada');
    await expect.poll(() => rows().count()).toBe(2);
    const copy = (await app.api.all<StoredTemplate>('email_templates')).find((t) => t.id !== designed.id)!;
    expect(copy.id).toMatch(UUID);
    const { id: _id, createdAt, updatedAt, ...rest } = copy;
    expect(rest).toEqual({
      ...designed,
      id: undefined,
      createdAt: undefined,
      updatedAt: undefined,
      name: 'Recordatorio (Copia)',
    });
    expect(createdAt).toBeGreaterThan(designed.createdAt);
    expect(updatedAt).toBe(createdAt);
    await row('Recordatorio (Copia)').getByRole('button', { name: 'Duplicar' }).click();
    await expect.poll(() => row('Recordatorio (Copia) (Copia)').count()).toBe(1);
  });

  it('opens a row in the editor, whose header keeps the name; leaving at once stores nothing', async () => {
    const before = await app.api.all<StoredTemplate>('email_templates');
    await row('Recordatorio (Copia) (Copia)').getByRole('button', { name: 'Editar' }).click();
    await page().waitForURL((url) => /^\/settings\/email-templates\/[0-9a-f-]{36}$/.test(url.pathname));
    await app.ui.expectHeading('Recordatorio (Copia) (Copia)');
    await app.ui.expectText('Editor de Bloques Profesionales');
    await app.ui.click('Volver');
    await page().waitForURL((url) => url.pathname === '/settings/email-templates');
    await page().waitForTimeout(1000);
    expect(await app.api.all<StoredTemplate>('email_templates')).toEqual(before);
  });

  it('deletes a template after the question', async () => {
    expect(
      await app.ui.toastAfter(() =>
        row('Recordatorio (Copia) (Copia)').getByRole('button', { name: 'Eliminar' }).click(),
      ),
    ).toContain('Plantilla eliminada');
    await expect.poll(() => app.api.count('email_templates')).toBe(2);
    await expect.poll(() => row('Recordatorio (Copia) (Copia)').count()).toBe(0);
  });

  it('shows the not-found card for an id that names no template', async () => {
    await app.ui.open('/settings/email-templates/00000000-0000-4000-8000-000000000000');
    await app.ui.expectHeading('Plantilla No Encontrada');
    await app.ui.click('Volver a la lista');
    await page().waitForURL((url) => url.pathname === '/settings/email-templates');
  });
});
