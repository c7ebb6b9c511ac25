// The file-backup panel of the settings against the real host: the store's
// figures, a backup made and listed with its time, a restore from its row
// that brings back the records of that time on the screens, and refused or
// cancelled restores that change nothing.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact, storedInvoice } from '../helpers/records';
import { useApp } from './support';

const app = useApp('/settings', { automation: true });

beforeAll(async () => {
  await app.api.seed({
    contacts: [storedContact('c-1', { name: 'Ana Ruiz' }), storedContact('c-2', { name: 'Luis Gil' })],
    invoices: [storedInvoice('i-1')],
    settings: [{ id: 'default', companyName: 'Antes S.L.' }],
  });
});

async function openPanel() {
  await app.ui.open('/settings');
  await app.page.getByRole('tab', { name: 'Sistema y Backups' }).click();
  await app.ui.expectText('Estado de la base de datos');
}

const tile = (label: string) =>
  app.page.locator('.desktop-backup__tile', { hasText: label }).locator('.desktop-backup__count');
// The two large buttons are named by their title and the small line under it.
const bigButton = (title: string) => app.page.getByRole('button', { name: new RegExp(`^${title}`) });
const rows = () => app.page.locator('.desktop-backup__row');

describe('the file-backup panel', () => {
  it('shows the counts and the size of the open database', async () => {
    await openPanel();
    await expect.poll(() => tile('Contactos').innerText()).toBe('2');
    expect(await tile('Facturas').innerText()).toBe('1');
    expect(await tile('Presupuestos').innerText()).toBe('0');
    expect(await app.page.locator('.desktop-backup__size').innerText()).toMatch(/^\d+(\.\d)?(B|KB|MB)$/);
    expect(await app.page.getByText('Copias disponibles').count()).toBe(0);
  });

  it('makes a backup, shows its path and lists it with its creation time', async () => {
    await openPanel();
    expect(await app.ui.toastAfter(() => bigButton('Crear copia ahora').click())).toBe(
      'Copia de seguridad creada ✓',
    );
    const [path] = await app.api.call<string[]>('list_backups');
    expect(path).toMatch(/brenvaldo_backup_\d+\.sqlite$/);
    await app.ui.expectText('Copias disponibles');
    expect(await app.page.locator('.desktop-backup__last code').innerText()).toBe(path);
    expect(await rows().count()).toBe(1);
    expect(await rows().first().locator('.desktop-backup__row-path').innerText()).toBe(path);
    // The label is the time in the name, as an es-ES date and time.
    expect(await rows().first().locator('.desktop-backup__row-label').innerText()).toMatch(
      /^\d{2}\/\d{2}\/\d{4}, \d{2}:\d{2}:\d{2}$/,
    );
  });

  it('restores a listed backup: the records of that time are back on every screen', async () => {
    await openPanel();
    await rows().first().waitFor();
    // Changes made after the backup.
    await app.api.put('contacts', storedContact('c-3', { name: 'Marta Sanz' }));
    await app.api.put('settings', { id: 'default', companyName: 'Después S.L.' });
    await app.ui.open('/settings');
    await expect.poll(() => app.ui.field('Nombre Comercial').inputValue()).toBe('Después S.L.');
    await app.page.getByRole('tab', { name: 'Sistema y Backups' }).click();

    await rows().first().hover();
    expect(
      await app.ui.toastAfter(() => rows().first().getByRole('button', { name: 'Restaurar' }).click()),
    ).toBe('Datos restaurados correctamente ✓');
    await expect.poll(() => tile('Contactos').innerText()).toBe('2');
    expect(await app.api.count('contacts')).toBe(2);

    // The settings page, still mounted, shows the restored record without a reload.
    await app.page.getByRole('tab', { name: 'Empresa' }).click();
    await expect.poll(() => app.ui.field('Nombre Comercial').inputValue()).toBe('Antes S.L.');
    await app.ui.go('Clientes');
    await app.ui.expectText('Luis Gil');
    expect(await app.page.getByText('Marta Sanz').count()).toBe(0);
  });

  it('shows the reason of a refused restore and keeps the figures', async () => {
    const notes = join(app.dataFolder, 'notas.sqlite');
    writeFileSync(notes, 'esto no es una base de datos\n');
    await openPanel();
    await expect.poll(() => tile('Contactos').innerText()).toBe('2');
    await app.server.answerDialogs([notes]);
    const toast = await app.ui.toastAfter(() => bigButton('Restaurar backup').click());
    expect(toast).toMatch(/^Error al restaurar: .+/);
    expect(await tile('Contactos').innerText()).toBe('2');
    expect(await app.api.count('contacts')).toBe(2);
  });

  it('does nothing when the file picker is cancelled', async () => {
    await openPanel();
    await app.server.answerDialogs([null]);
    await bigButton('Restaurar backup').click();
    await app.page.waitForTimeout(300);
    expect(await app.page.locator('.toast').count()).toBe(0);
  });
});
