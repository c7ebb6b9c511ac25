// The import wizard in the real window: a JSON backup chosen in the file
// input, restored in replace mode, then undone, and a CSV of invoices whose
// dry run names a number already stored, which the import leaves out; the
// stored records are read back through the page's bridge after each step.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { storedContact, storedInvoice } from '../helpers/records';
import { storedTables } from '../../ui/import/testing/storedTables';
import { fullBackup } from '../../ui/import/testing/fixtures';
import { restoreBackupFile } from './importSteps';
import { useApp } from './support';

type Stored = { id?: string; [field: string]: unknown };

describe('a JSON backup in the window', () => {
  let files: string;
  const backupPath = () => join(files, 'copia.json');

  beforeAll(() => {
    files = mkdtempSync(join(tmpdir(), 'brenvaldo-import-'));
    writeFileSync(backupPath(), JSON.stringify(fullBackup()));
  });
  afterAll(() => rmSync(files, { recursive: true, force: true }));
  const app = useApp({ home: 'window' });

  const everyTable = () => storedTables(app.api);

  it('restores in replace mode, then "Deshacer" puts back exactly what was stored', async () => {
    await app.api.seed({
      settings: [{ id: 'default', companyName: 'Antes SL', updatedAt: 1 }],
      contacts: [storedContact('keep-1', { name: 'Cliente de antes', createdAt: 5, updatedAt: 6 })],
      items: [{ id: 'old-item', name: 'Artículo viejo', price: 3 }],
    });
    const before = await everyTable();

    await app.ui.open('/import');
    await app.ui.expectHeading('Asistente de Importación');
    await restoreBackupFile(app, backupPath(), 'Reemplazar todo');
    await app.ui.expectToast('Importación completada.');
    await app.ui.expectHeading('Importación Completada');

    const contacts = await app.api.all<Stored>('contacts');
    expect(contacts.map((c) => c.id).sort()).toEqual(['c-1', 'c-2', 'c-3']);
    expect(await app.api.get('items', 'old-item')).toBeNull();
    expect(await app.api.get('settings', 'default')).toMatchObject({ companyName: 'Taller Sur SL' });

    await app.ui.click('Deshacer');
    await app.ui.expectToast('Cambios revertidos.');
    await app.ui.expectText('Analizar Archivo');
    expect(await everyTable()).toEqual(before);
  });

  it('a restore refused part-way leaves nothing to undo: a client made afterwards stays when Importar is opened again', async () => {
    await app.api.seed({ contacts: [storedContact('keep-1', { name: 'Cliente de antes' })] });
    let deep: Record<string, unknown> = { fin: true };
    for (let i = 1; i < 600; i++) deep = { nivel: deep };
    const refusedPath = join(files, 'profunda.json');
    writeFileSync(
      refusedPath,
      JSON.stringify({ ...fullBackup(), emailTemplates: [{ id: 'et-deep', blocks: [deep] }] }),
    );
    const before = await everyTable();

    await app.ui.open('/import');
    await restoreBackupFile(app, refusedPath, 'Reemplazar todo');
    await app.ui.expectToast('JSON nested too deeply');
    await app.ui.expectHeading('Resumen de Backup');
    expect(await everyTable()).toEqual(before);

    await app.ui.go('Clientes');
    await app.ui.click('Nuevo Cliente');
    await app.ui.dialog.fill('Nombre / Razón Social', 'Cliente nuevo');
    await app.ui.dialog.click('Crear Cliente');
    await app.ui.expectToast('Cliente creado');
    await app.ui.go('Importar');
    await app.ui.expectText('Analizar Archivo');
    // The wizard asks the host for a held undo as it opens; its answer would move it to the done step.
    await new Promise((r) => setTimeout(r, 1500));
    expect(await app.execute<string>('return document.body.innerText')).not.toContain(
      'Importación Completada',
    );
    expect((await app.api.all<Stored>('contacts')).map((c) => c.name).sort()).toEqual([
      'Cliente de antes',
      'Cliente nuevo',
    ]);
  });

  it('a CSV of invoices names a number already stored in its dry run, and the import leaves that one out', async () => {
    const stored = storedInvoice('stored-f3', { number: 'F-3', contactId: 'taller', date: '2024-01-10' });
    await app.api.seed({
      contacts: [storedContact('taller', { name: 'Taller Ruiz SL', nif: 'B-44.555.666' })],
      invoices: [stored],
    });
    const csvPath = join(files, 'facturas.csv');
    writeFileSync(
      csvPath,
      'Número;Fecha;Nombre Cliente;NIF Cliente;Cantidad;Precio Unitario\n' +
        'F-3;05/03/24;Taller Ruiz SL;B44555666;1;50\n' +
        'F-4;05/03/24;Taller Ruiz SL;B44555666;1;100\n',
    );

    await app.ui.open('/import');
    await app.ui.click('Archivo CSV');
    await app.ui.click('INVOICES');
    await app.sendKeys(await app.find('[data-testid="import-main-file"]'), csvPath);
    await app.ui.expectText('facturas.csv');
    await app.ui.click('Analizar Archivo');
    await app.ui.expectHeading('Mapeo de Columnas');
    await app.ui.click('Validar y Continuar');
    await app.ui.expectText('Fila 1: Ya existe un documento con el número F-3: no se importará.');
    await app.ui.click('Importar 1 Filas');
    await app.ui.expectHeading('Importación Completada');

    const invoices = await app.api.all<Stored>('invoices');
    expect(invoices.filter((d) => d.number === 'F-3')).toEqual([stored]);
    expect(invoices.find((d) => d.number === 'F-4')).toMatchObject({
      date: '2024-03-05',
      contactId: 'taller',
      grandTotal: 121,
    });
  });
});
