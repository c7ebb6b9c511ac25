// The real window through WebKitWebDriver: a remembered data folder is opened
// by the set-up screen at start, the application frame with its sidebar shows,
// and a record made on a screen is stored in that folder's database.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useApp } from './support';

describe('start-up in the window', () => {
  const app = useApp({ home: 'window' });

  it('opens the remembered folder and shows the sidebar', async () => {
    await app.ui.ready();
    const labels = await app.execute<string>("return document.querySelector('nav').innerText");
    expect(labels.split('\n').map((l) => l.trim())).toEqual(
      expect.arrayContaining(['Dashboard', 'Facturas', 'Configuración']),
    );
    // The window loads /index.html, which is not a screen path: it is replaced by "/".
    await app.waitFor("location.pathname === '/'");
    expect(existsSync(join(app.dataFolder, 'BrenvaldoData', 'brenvaldo.sqlite'))).toBe(true);
    expect(readFileSync(join(app.configDir, 'data_path.txt'), 'utf8')).toBe(app.dataFolder);
    expect(await app.execute<boolean>('return window.__BRENVALDO_DB_READY__ === true;')).toBe(true);
  });

  it('stores a client typed into the form and lists it', async () => {
    await app.ui.go('Clientes');
    await app.ui.expectHeading('Clientes');
    await app.ui.click('Nuevo Cliente');
    await app.ui.dialog.fill('Nombre / Razón Social', 'Taller Ñandú');
    await app.ui.dialog.fill('NIF / CIF', 'B12345678');
    await app.ui.dialog.click('Crear Cliente');
    await app.ui.expectToast('Cliente creado');
    expect(await app.ui.pathname()).toBe('/contacts');

    const stored = await app.api.query('contacts', { type: 'client' });
    expect(stored).toEqual([
      expect.objectContaining({
        name: 'Taller Ñandú',
        nif: 'B12345678',
        country: 'España',
      }),
    ]);
    await app.ui.expectHeading('Taller Ñandú');
  });

  it('stores a choice made in a list of the settings', async () => {
    await app.ui.open('/settings');
    await app.ui.click('Facturación');
    await app.ui.select('Tipo numeración', 'Continua');
    await app.ui.click('Guardar Configuración');
    await app.ui.expectToast('Configuración guardada correctamente');
    expect(await app.api.get('settings', 'default')).toMatchObject({ numberingType: 'continuous' });
  });

  it('shows a record seeded through the host after opening its screen by path', async () => {
    await app.api.put('items', {
      id: 'item-window',
      name: 'Revisión anual',
      price: 80,
      vatPct: 21,
    });
    await app.ui.open('/items');
    await app.ui.expectHeading('Revisión anual');
    expect(await app.api.count('items')).toBe(1);
  });
});
