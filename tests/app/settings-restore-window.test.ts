// A file backup restored from the settings page in the real window, while
// the page stays mounted: the company tab then shows the restored record,
// and saving the settings keeps it as restored (a logo chosen after the
// backup is not written back); a trigger that another tool added to the
// backup does not come along into the database.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { PNG_DATA_URL } from '../../ui/templates/testing/fixtures';
import { recordToasts } from '../e2e/ui';
import { useApp } from './support';

type Settings = { companyName?: string; logoBase64?: string };

describe('a restore and a save on the settings page', () => {
  const app = useApp({
    home: 'restore-window',
    seed: { settings: [{ id: 'default', companyName: 'Antes S.L.' }] },
  });

  /** Waits until the page has shown the toast `times` times in all. */
  const toastShown = (text: string, times = 1) =>
    app.waitFor(
      `(window.__toasts || []).filter((t) => t === ${JSON.stringify(text)}).length >= ${times}`,
      20_000,
    );
  // A toast lies over the save button for its 3 s; a person waits for it to go.
  const save = async () => {
    await app.waitFor(`!document.querySelector('.toast')`, 10_000);
    await app.ui.click('Guardar Configuración');
  };
  const logoShown = () => app.execute<boolean>(`return !!document.querySelector('img[alt="Logo"]')`);
  const stored = async () => (await app.api.get<Settings>('settings', 'default'))!;

  it('keeps the restored record when the settings are saved after the restore', async () => {
    await app.ui.open('/settings');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.click('Sistema y Backups');
    await app.ui.press('Crear copia ahora');
    await toastShown('Copia de seguridad creada ✓');

    await app.ui.click('Empresa');
    const logo = join(app.dataFolder, 'logo.png');
    writeFileSync(logo, Buffer.from(PNG_DATA_URL.split(',')[1], 'base64'));
    await app.sendKeys(await app.find('input[type=file][aria-label="Archivo de logo"]'), logo);
    await app.waitFor(`!!document.querySelector('img[alt="Logo"]')`);
    await app.ui.fill('Nombre Comercial', 'Después S.L.');
    await save();
    await toastShown('Configuración guardada correctamente');
    expect(await stored()).toMatchObject({ companyName: 'Después S.L.', logoBase64: PNG_DATA_URL });

    await app.ui.click('Sistema y Backups');
    // The driver accepts the question before the restore.
    await app.ui.click('Restaurar');
    await toastShown('Datos restaurados correctamente ✓');
    expect(await stored()).not.toHaveProperty('logoBase64');

    await app.ui.click('Empresa');
    await app.waitFor(`document.querySelector('input[name="companyName"]').value === 'Antes S.L.'`, 10_000);
    expect(await logoShown()).toBe(false);
    await save();
    await toastShown('Configuración guardada correctamente', 2);
    const after = await stored();
    expect(after.companyName).toBe('Antes S.L.');
    expect(after.logoBase64 ?? '').toBe('');
  }, 120_000);

  it('restores a backup that another tool gave a trigger, and a contact saved after it keeps the invoices', async () => {
    for (const n of [1, 2])
      await app.api.put('invoices', {
        id: `f${n}`,
        number: `F2026-00${n}`,
        status: 'sent',
        date: '2026-01-10',
      });
    await app.ui.open('/settings');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.click('Sistema y Backups');
    await app.ui.press('Crear copia ahora');
    await toastShown('Copia de seguridad creada ✓');
    const backups = await app.api.call<string[]>('list_backups');
    execFileSync('sqlite3', [
      backups[0],
      'CREATE TRIGGER t AFTER INSERT ON contacts BEGIN DELETE FROM invoices; END',
    ]);

    await app.ui.click('Restaurar');
    await toastShown('Datos restaurados correctamente ✓');
    expect(await app.api.count('invoices')).toBe(2);

    await app.ui.go('Clientes');
    await app.ui.click('Nuevo Cliente');
    await app.ui.dialog.fill('Nombre / Razón Social', 'Cliente nuevo');
    await app.ui.dialog.click('Crear Cliente');
    await app.ui.expectToast('Cliente creado');
    expect(await app.api.count('contacts')).toBe(1);
    expect(await app.api.count('invoices')).toBe(2);
    const later = await app.api.call<string>('create_backup');
    expect(
      execFileSync('sqlite3', [
        later,
        "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'",
      ]).toString(),
    ).toBe('0\n');
  }, 120_000);
});
