// The application frame in Chromium against the development server: the
// sidebar and its paths, the redirect of unknown paths, the narrow window,
// toasts and the error card.
import { describe, expect, it } from 'vitest';
import { useApp } from './support';

const app = useApp('/');

async function activeEntries(): Promise<string[]> {
  return app.page.locator('nav a[aria-current="page"]').allInnerTexts();
}

describe('application frame', () => {
  it('goes to every sidebar entry and marks only it active', async () => {
    const entries: Array<[string, string]> = [
      ['Clientes', '/contacts'],
      ['Proveedores', '/suppliers'],
      ['Facturas', '/invoices'],
      ['Presupuestos', '/quotes'],
      ['Gastos', '/expenses'],
      ['Catálogo', '/items'],
      ['Plantillas', '/templates'],
      ['Comunicaciones', '/inbox'],
      ['Importar', '/import'],
      ['Configuración', '/settings'],
      ['Dashboard', '/'],
    ];
    for (const [label, path] of entries) {
      await app.page.locator('nav').getByText(label, { exact: true }).click();
      await app.page.waitForURL((url) => url.pathname === path);
      // The active mark follows the path change by a render.
      await expect.poll(activeEntries).toEqual([label]);
    }
  });

  it('keeps an entry active below its path', async () => {
    await app.ui.open('/settings/email-templates/abc');
    expect(await activeEntries()).toEqual(['Configuración']);
  });

  it('replaces an unknown path by "/" without leaving it in the history', async () => {
    await app.ui.open('/expenses');
    await app.page.goto(app.server.url + '/no/such/screen');
    await app.page.waitForURL((url) => url.pathname === '/');
    await expect.poll(activeEntries).toEqual(['Dashboard']);
    await app.page.goBack();
    await app.page.waitForURL((url) => url.pathname === '/expenses');
  });

  it.each(['/Contacts', '/SETTINGS', '/Invoices/abc', '/settings/Email-Templates'])(
    'replaces %s, a path that differs from a row only by letter case, by "/"',
    async (path) => {
      await app.page.goto(app.server.url + path);
      await app.page.waitForURL((url) => url.pathname === '/');
      await expect.poll(activeEntries).toEqual(['Dashboard']);
    },
  );

  it('hides the sidebar behind a top bar below 768 px', async () => {
    const sidebarVisible = () =>
      app.page.locator('nav').evaluate((nav) => nav.getBoundingClientRect().right > 0);
    await app.page.setViewportSize({ width: 767, height: 820 });
    await expect.poll(sidebarVisible).toBe(false);
    expect(await app.page.getByText('Quelmaris Pro').isVisible()).toBe(true);

    await app.page.getByLabel('Abrir menú').click();
    await expect.poll(sidebarVisible).toBe(true);
    await app.page.locator('nav').getByText('Gastos', { exact: true }).click();
    await app.page.waitForURL((url) => url.pathname === '/expenses');
    await expect.poll(sidebarVisible).toBe(false);

    await app.page.setViewportSize({ width: 768, height: 820 });
    await expect.poll(sidebarVisible).toBe(true);
    expect(await app.page.getByText('Quelmaris Pro').isVisible()).toBe(false);
    await app.page.setViewportSize({ width: 1280, height: 820 });
  });

  it('shows the toast of a page at the bottom right and takes it away again', async () => {
    const { page } = app;
    await app.ui.open('/settings');
    const save = app.ui.button('Guardar Configuración');
    await expect.poll(() => save.isEnabled()).toBe(true);
    await save.click();
    const toast = page.locator('.toast', { hasText: 'Configuración guardada correctamente' });
    await toast.waitFor();
    expect(await toast.evaluate((el) => getComputedStyle(el).backgroundColor)).toBe('rgb(16, 185, 129)');
    expect(await toast.locator('svg').count()).toBe(1);
    const box = (await toast.boundingBox())!;
    expect(Math.round(box.x + box.width)).toBe(1280 - 16);
    expect(Math.round(box.y + box.height)).toBe(820 - 16);
    await toast.waitFor({ state: 'detached', timeout: 10_000 });
  });

  it('shows the error card when drawing fails, copies the report and recovers', async () => {
    const { page } = app;
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], {
      origin: app.server.url,
    });
    await app.ui.open('/');
    // Make the sidebar's next drawing fail: on "/contacts" it asks whether the path lies below "/suppliers/".
    await page.evaluate(() => {
      const original = String.prototype.startsWith;
      (window as unknown as { __restore: () => void }).__restore = () => {
        String.prototype.startsWith = original;
      };
      String.prototype.startsWith = function (search: string, position?: number) {
        if (String(this) === '/contacts' && search === '/suppliers/')
          throw new Error('fallo de dibujo <b>inyectado</b>');
        return original.call(this, search, position);
      };
    });
    await page.locator('nav').getByText('Clientes', { exact: true }).click();
    await page.getByText('Ha ocurrido un error inesperado').waitFor();
    expect(await page.getByText('fallo de dibujo <b>inyectado</b>').count()).toBe(1);
    expect(await page.locator('nav').count()).toBe(0);

    await page.getByText('Copiar error').click();
    await page.getByText('✓ Copiado').waitFor();
    const report = await page.evaluate(() => navigator.clipboard.readText());
    expect(report.split('\n\n').slice(0, 2)).toEqual([
      'Brenvaldo Ostrel v2.0.0',
      'Error: fallo de dibujo <b>inyectado</b>',
    ]);
    expect(report).toMatch(/\n\nStack: [\s\S]+\n\nComponent: [\s\S]+/);

    await page.evaluate(() => (window as unknown as { __restore: () => void }).__restore());
    await page.getByText('Intentar de nuevo').click();
    await page.waitForSelector('nav');
    expect(await activeEntries()).toEqual(['Clientes']);
  });
});
