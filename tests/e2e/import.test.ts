// The import wizard in the browser: a JSON backup restored in replace mode
// and undone, a CSV of contacts through the dry run and the import, and a
// GrandTotal archive; what the host stores is read back after every step.
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { BACKUP_TABLES } from '../../ui/import/backupData';
import { storedTables } from '../../ui/import/testing/storedTables';
import { fullBackup, utf16, windows1252, zipOf } from '../../ui/import/testing/fixtures';
import { storedContact, storedInvoice } from '../helpers/records';
import { useApp } from './support';
import type { Ui } from './ui';

type Stored = { id: string; [field: string]: unknown };

const app = useApp('/import');
let ui: Ui;

beforeAll(async () => {
  ({ ui } = app);
});

/** Every backed-up table as the host holds it, each sorted by id. */
const everyTable = () => storedTables(app.api);

async function emptyEveryTable() {
  // What an earlier case wrote is kept, as "Finalizar" keeps it, so the wizard starts afresh.
  await app.api.call('undo_discard', {});
  for (const { table } of BACKUP_TABLES)
    // A new database's settings record is stored empty, without an id of its own.
    for (const record of await app.api.all<Stored>(table))
      await app.api.delete(table, record.id ?? 'default');
}

/** A fresh wizard at its first step. */
async function restart() {
  await ui.open('/import');
  await ui.expectHeading('Asistente de Importación');
}

async function chooseFile(name: string, content: string | Uint8Array, testId = 'import-main-file') {
  const buffer = Buffer.from(typeof content === 'string' ? new TextEncoder().encode(content) : content);
  await app.page.getByTestId(testId).setInputFiles({ name, mimeType: 'application/octet-stream', buffer });
  await ui.expectText(name);
}

const ids = (records: Stored[]) => records.map((r) => r.id).sort();

describe('a JSON backup', () => {
  beforeEach(async () => {
    await emptyEveryTable();
    await app.api.seed({
      settings: [{ id: 'default', companyName: 'Antes SL', updatedAt: 111 }],
      contacts: [
        storedContact('keep-1', { name: 'Cliente de antes', createdAt: 5, updatedAt: 6 }),
        storedContact('c-1', { name: 'Ana (versión vieja)', createdAt: 1, updatedAt: 1 }),
      ],
      items: [{ id: 'old-item', name: 'Artículo viejo', price: 3 }],
      counters: [{ id: 'invoice-2025', key: 'invoice-2025', value: 9 }],
      communications: [{ id: 'com-1', subject: 'No se toca', date: 1 }],
    });
    await restart();
  });

  it('restored in replace mode holds exactly the backup, and "Deshacer" brings back exactly what was there', async () => {
    const before = await everyTable();
    const backup = fullBackup() as Record<string, Stored[]>;

    await chooseFile('copia.json', JSON.stringify(backup));
    await ui.click('Analizar Archivo');
    await ui.expectHeading('Resumen de Backup');
    await ui.expectText('Quelmaris Backup');
    await ui.click('Reemplazar todo');
    expect(await ui.toastAfter(() => ui.click('Iniciar Restauración'))).toBe('Importación completada.');
    await ui.expectHeading('Importación Completada');

    const restored = await everyTable();
    for (const { table, key } of BACKUP_TABLES) {
      expect(ids(restored[table]), table).toEqual(ids(backup[key] ?? []));
    }
    // Records keep their own stamps: nothing is restamped on the way in.
    expect(restored.contacts.find((c) => c.id === 'c-1')).toEqual(backup.contacts[0]);
    expect(await app.api.all('communications')).toHaveLength(1);

    expect(await ui.toastAfter(() => ui.click('Deshacer'))).toBe('Cambios revertidos.');
    await ui.button('Analizar Archivo').waitFor();
    expect(await everyTable()).toEqual(before);
  });

  it('a reload while the restore commits keeps "Deshacer": the wizard comes back at its end and undoes it', async () => {
    const before = await everyTable();
    const backup = fullBackup() as Record<string, Stored[]>;
    // The host commits the restore's batch, and the page is reloaded before it hears the answer.
    let committed!: () => void;
    const sent = new Promise<void>((resolve) => (committed = resolve));
    await app.page.route('**/ipc', async (route) => {
      if (!route.request().postData()?.includes('"cmd":"db_batch"')) return route.continue();
      await route.fetch();
      committed();
    });
    try {
      await chooseFile('copia.json', JSON.stringify(backup));
      await ui.click('Analizar Archivo');
      await ui.click('Reemplazar todo');
      await ui.click('Iniciar Restauración');
      await sent;
      await app.page.reload();
    } finally {
      await app.page.unroute('**/ipc');
    }

    await ui.expectHeading('Importación Completada');
    expect(ids(await app.api.all<Stored>('contacts'))).toEqual(ids(backup.contacts));
    expect(await ui.toastAfter(() => ui.click('Deshacer'))).toBe('Cambios revertidos.');
    await ui.button('Analizar Archivo').waitFor();
    expect(await everyTable()).toEqual(before);

    // Once undone, a reload opens the wizard at its first step.
    await app.page.reload();
    await ui.button('Analizar Archivo').waitFor();
  });

  it('merged keeps the records the backup lacks and replaces those it has', async () => {
    await chooseFile('copia.json', JSON.stringify(fullBackup()));
    await ui.click('Analizar Archivo');
    await ui.click('Fusionar datos');
    await ui.toastAfter(() => ui.click('Iniciar Restauración'));
    await ui.expectHeading('Importación Completada');
    const contacts = await app.api.all<Stored>('contacts');
    expect(ids(contacts)).toEqual(['c-1', 'c-2', 'c-3', 'keep-1']);
    expect(contacts.find((c) => c.id === 'c-1')?.name).toBe('Ana Ruiz');
    expect((await app.api.get('settings', 'default'))?.companyName).toBe('Taller Sur SL');
  });

  /** An object nested `depth` levels deep. */
  const nestedObject = (depth: number): Record<string, unknown> => {
    let inner: Record<string, unknown> = { fin: true };
    for (let i = 1; i < depth; i++) inner = { nivel: inner };
    return inner;
  };

  it.each([
    [
      'an object nested 600 levels deep',
      { id: 'et-deep', blocks: [nestedObject(600)] },
      'JSON nested too deeply',
    ],
    ['a lone surrogate in a text', { id: 'et-lone', name: 'Plantilla \ud800' }, 'surrogate'],
  ])(
    'a backup whose last table holds %s is refused whole in replace mode: every table stays as it was',
    async (_case, hostile, reason) => {
      const before = await everyTable();
      const backup = { ...fullBackup(), emailTemplates: [{ id: 'et-ok', blocks: [] }, hostile] };
      await chooseFile('copia.json', JSON.stringify(backup));
      await ui.click('Analizar Archivo');
      await ui.expectHeading('Resumen de Backup');
      await ui.click('Reemplazar todo');
      const toast = await ui.toastAfter(() => ui.click('Iniciar Restauración'));
      expect(toast).toMatch(/^Error: /);
      expect(toast).toContain(`email_templates, id "${hostile.id}"`);
      expect(toast).toContain(reason);
      // The step stays, and there is nothing to undo.
      await ui.expectHeading('Resumen de Backup');
      expect(await ui.button('Deshacer').count()).toBe(0);
      expect(await everyTable()).toEqual(before);
      expect(await app.api.all('communications')).toHaveLength(1);
      await expect.poll(() => app.api.call('undo_changes', {})).toBeNull();

      // A client made afterwards is the user's own, not the refused run's to take back.
      await ui.go('Clientes');
      await ui.click('Nuevo Cliente');
      await ui.dialog.fill('Nombre / Razón Social', 'Cliente nuevo');
      expect(await ui.toastAfter(() => ui.dialog.click('Crear Cliente'))).toBe('Cliente creado');
      await ui.go('Importar');
      await ui.button('Analizar Archivo').waitFor();
      // The wizard asks the host for a held undo as it opens; its answer would move it to the done step.
      await app.page.waitForTimeout(1500);
      expect(await app.page.getByRole('heading', { name: 'Importación Completada' }).count()).toBe(0);
      expect((await app.api.all<Stored>('contacts')).map((c) => c.name)).toContain('Cliente nuevo');
    },
  );

  it.each([
    [
      'a file that is not JSON',
      'notas.json',
      'esto no es JSON',
      'Error al analizar: Error al leer el archivo.',
    ],
    ['version 0', 'copia.json', '{"version":0,"timestamp":1}', 'Error al analizar: Formato no válido.'],
    [
      'a table that is not a list',
      'copia.json',
      '{"version":3,"timestamp":1,"contacts":{"id":"x"}}',
      'Error al analizar: La lista "contacts" de la copia no es válida.',
    ],
  ])('%s is refused at the analysis and nothing changes', async (_case, name, content, toast) => {
    const before = await everyTable();
    await chooseFile(name, content);
    expect(await ui.toastAfter(() => ui.click('Analizar Archivo'))).toBe(toast);
    await ui.button('Analizar Archivo').waitFor();
    expect(await everyTable()).toEqual(before);
  });
});

describe('a CSV of contacts', () => {
  const STORED = storedContact('stored', { type: 'supplier', name: 'Sol', nif: 'B11111111', phone: '911' });
  beforeEach(async () => {
    await emptyEveryTable();
    await app.api.put('contacts', STORED);
    await restart();
  });

  const csv =
    '\uFEFFRazón social;NIF;Correo;Teléfono móvil\r\n' +
    'Taller Ruiz SL;b-11111111;TALLER@ruiz.es;600 11 22 33\r\n' +
    '\r\n' +
    ';B22222222;nadie@x.es;\r\n' +
    'Papelería Peña;B33333333;pena@x.es;+34 655 000 111\r\n';

  it('arrives mapped, is checked by a dry run that writes nothing, then imported once however often the button is pressed', async () => {
    await ui.click('Archivo CSV');
    await ui.click('CONTACTS');
    await chooseFile('contactos.csv', csv);
    await ui.click('Analizar Archivo');
    await ui.expectHeading('Mapeo de Columnas');
    expect(await ui.field('Nombre / Razón Social').inputValue()).toBe('Razón social');
    expect(await ui.field('NIF / CIF / Tax ID').inputValue()).toBe('NIF');
    expect(await ui.field('Email').inputValue()).toBe('Correo');
    expect(await ui.field('Teléfono').inputValue()).toBe('Teléfono móvil');
    expect(await ui.field('Ciudad').inputValue()).toBe('');

    await ui.click('Validar y Continuar');
    const tiles = app.page.locator('.import-tile');
    await expect.poll(() => tiles.allInnerTexts()).toEqual(['2\nVálidas', '0\nAvisos', '1\nErrores']);
    expect(await app.api.count('contacts')).toBe(1);

    await ui.click('Atrás');
    await ui.expectHeading('Mapeo de Columnas');
    await ui.click('Validar y Continuar');
    await ui.button('Importar 2 Filas').dblclick();
    await ui.expectHeading('Importación Completada');

    const contacts = await app.api.all<Stored>('contacts');
    expect(contacts).toHaveLength(2);
    expect(contacts.find((c) => c.id === 'stored')).toMatchObject({
      type: 'supplier',
      name: 'Taller Ruiz SL',
      nif: 'B11111111',
      email: 'taller@ruiz.es',
      phone: '600112233',
    });
    expect(contacts.find((c) => c.id !== 'stored')).toMatchObject({
      type: 'client',
      name: 'Papelería Peña',
      phone: '+34655000111',
    });

    expect(await ui.toastAfter(() => ui.click('Deshacer'))).toBe('Cambios revertidos.');
    expect(await app.api.all('contacts')).toEqual([STORED]);
  });

  it('a Windows-1252 file keeps its accents', async () => {
    await ui.click('Archivo CSV');
    await chooseFile('excel.csv', windows1252('Nombre;Población\r\nIbáñez Peña;Cádiz\r\n'));
    await ui.click('Analizar Archivo');
    await ui.select('Ciudad', 'Población');
    await ui.click('Validar y Continuar');
    await ui.click('Importar 1 Filas');
    await ui.expectHeading('Importación Completada');
    const added = (await app.api.all<Stored>('contacts')).find((c) => c.id !== 'stored');
    expect(added).toMatchObject({ name: 'Ibáñez Peña', city: 'Cádiz' });

    // "Finalizar" keeps the import and starts the wizard afresh.
    await ui.click('Finalizar');
    await ui.expectText('Selecciona o arrastra el archivo');
    expect(await app.api.count('contacts')).toBe(2);
  });

  it('invoices in one file become documents with their lines, totals and clients', async () => {
    await ui.click('Archivo CSV');
    await ui.click('INVOICES');
    await chooseFile(
      'facturas.csv',
      'Número;Fecha;Nombre Cliente;Concepto;Cantidad;Precio Unitario;IVA\n' +
        'F-7;05/03/2025;Sol;Revisión;2;40,00 €;21\n' +
        'F-7;05/03/2025;Sol;Piezas;1;12,50 €;10\n' +
        'F-8;06/03/2025;Luz Nueva SL;Hora;1;30;21\n',
    );
    await ui.click('Analizar Archivo');
    expect(await ui.field('Precio Unitario').inputValue()).toBe('Precio Unitario');
    await ui.click('Validar y Continuar');
    await ui.click('Importar 2 Filas');
    await ui.expectHeading('Importación Completada');
    const invoices = await app.api.all<Stored>('invoices');
    const f7 = invoices.find((d) => d.number === 'F-7');
    expect(f7).toMatchObject({
      date: '2025-03-05',
      status: 'sent',
      baseTotal: 92.5,
      vatTotal: 18.05,
      grandTotal: 110.55,
    });
    // The stored Sol is a supplier: a client of that name is made for the invoice.
    const clientSol = (await app.api.query<Stored>('contacts', { type: 'client' })).find(
      (c) => c.name === 'Sol',
    );
    expect(f7?.contactId).toBe(clientSol?.id);
    expect((f7?.lines as unknown[]).length).toBe(2);
    expect(await app.api.count('contacts')).toBe(3);
  });

  it('expenses can be mapped but not imported yet', async () => {
    await ui.click('Archivo CSV');
    await ui.click('EXPENSES');
    await chooseFile('gastos.csv', 'Concepto;Base;Fecha\nLuz;50;01/02/2025\n');
    await ui.click('Analizar Archivo');
    await ui.expectHeading('Mapeo de Columnas');
    expect(await ui.toastAfter(() => ui.click('Validar y Continuar'))).toBe(
      'Importación para expenses no implementada aún.',
    );
    await ui.expectHeading('Mapeo de Columnas');
  });

  it('a document file in two parts asks for the lines file first', async () => {
    await ui.click('Archivo CSV');
    await ui.click('INVOICES');
    await ui.click('Cabecera + Líneas');
    await chooseFile('facturas.csv', 'Número;Fecha\nF-1;01/02/2025\n');
    expect(await ui.toastAfter(() => ui.click('Analizar Archivo'))).toBe(
      'Por favor, selecciona también el archivo secundario.',
    );
    await ui.click('ITEMS');
    await expect.poll(() => app.page.getByText('Subir archivo de LÍNEAS').count()).toBe(0);
  });
});

describe('what the dry run says', () => {
  const STORED_F3 = storedInvoice('stored-f3', { number: 'F-3', contactId: 'taller', date: '2024-01-10' });
  beforeEach(async () => {
    await emptyEveryTable();
    await app.api.seed({
      contacts: [storedContact('taller', { name: 'Taller Ruiz SL', nif: 'B-44.555.666' })],
      invoices: [STORED_F3],
    });
    await restart();
  });

  const messages = () => app.page.getByTestId('import-report-messages').innerText();
  const tiles = () => app.page.locator('.import-tile').allInnerTexts();

  it('names a number already stored and leaves it out, reads short years and times, and finds the client by its NIF however written', async () => {
    await ui.click('Archivo CSV');
    await ui.click('INVOICES');
    await chooseFile(
      'facturas.csv',
      'Número;Fecha;Nombre Cliente;NIF Cliente;Concepto;Cantidad;Precio Unitario\n' +
        'F-3;05/03/24;Otra SL;;Revisión;1;50\n' +
        'F-4;05/03/24;Taller;b 44555666;Revisión;1;100\n' +
        'F-5;06/03/2024 10:30;Taller;B44555666;Piezas;2;10\n' +
        'F-6;el martes;Taller;B44555666;Hora;1;30\n',
    );
    await ui.click('Analizar Archivo');
    await ui.click('Validar y Continuar');
    await expect.poll(tiles).toEqual(['2\nVálidas', '1\nAvisos', '1\nErrores']);
    expect((await messages()).split('\n')).toEqual([
      'Fila 1: Ya existe un documento con el número F-3: no se importará.',
      'Fila 4: No se reconoce la fecha "el martes": se importará con la fecha de hoy.',
    ]);

    await ui.click('Importar 2 Filas');
    await ui.expectHeading('Importación Completada');
    const invoices = await app.api.all<Stored>('invoices');
    expect(invoices.filter((d) => d.number === 'F-3')).toEqual([STORED_F3]);
    const byNumber = (n: string) => invoices.find((d) => d.number === n);
    expect(byNumber('F-4')).toMatchObject({ date: '2024-03-05', contactId: 'taller', grandTotal: 121 });
    expect(byNumber('F-5')).toMatchObject({ date: '2024-03-06', contactId: 'taller' });
    expect(byNumber('F-6')?.date).toBe(new Date().toISOString().slice(0, 10));
    expect(await app.api.count('contacts')).toBe(1);
  });

  it.each(['le', 'be'] as const)('reads a UTF-16 %s file by its byte-order mark', async (order) => {
    await ui.click('Archivo CSV');
    await chooseFile('contactos.txt', utf16('Nombre\tPoblación\r\nPeña Ibáñez\tCádiz\r\n', order));
    await ui.click('Analizar Archivo');
    expect(await ui.field('Nombre / Razón Social').inputValue()).toBe('Nombre');
    await ui.select('Ciudad', 'Población');
    await ui.click('Validar y Continuar');
    await ui.click('Importar 1 Filas');
    await ui.expectHeading('Importación Completada');
    expect((await app.api.all<Stored>('contacts')).find((c) => c.id !== 'taller')).toMatchObject({
      name: 'Peña Ibáñez',
      city: 'Cádiz',
    });
  });

  it('says that the rows past the first 200 are left out', async () => {
    await ui.click('Archivo CSV');
    const lines = Array.from({ length: 230 }, (_, i) => `Cliente ${i + 1}`);
    await chooseFile('muchos.csv', ['Nombre', ...lines].join('\n'));
    await ui.click('Analizar Archivo');
    await ui.click('Validar y Continuar');
    await expect.poll(tiles).toEqual(['200\nVálidas', '0\nAvisos', '0\nErrores']);
    expect(await messages()).toBe(
      'El archivo tiene 230 filas de datos: solo se leen las 200 primeras y las 30 restantes no se importarán.',
    );
  });
});

describe('a GrandTotal archive', () => {
  beforeEach(async () => {
    await emptyEveryTable();
    await restart();
  });

  const exported = {
    clients: [{ id: 17, name: 'Estudio Norte', vat: 'B12345678', email: 'hola@norte.es' }],
    products: [{ id: 3, title: 'Diseño de logotipo', rate: 350, tax: 21 }],
    invoices: [
      {
        id: 90,
        ref: 'GT-2025-7',
        date: '2025-11-03',
        status: 'Paid',
        clientName: 'estudio norte',
        items: [{ name: 'Logotipo', qty: 1, price: 350, taxRate: 21 }],
        subtotal: 350,
        taxTotal: 73.5,
        total: 423.5,
      },
    ],
  };

  it('a ZIP with a JSON export is offered to the GrandTotal source and imported', async () => {
    await chooseFile('GrandTotal.zip', zipOf({ 'GrandTotal/export.json': JSON.stringify(exported) }));
    await ui.click('Analizar Archivo');
    await ui.expectHeading('Resumen de Backup');
    await ui.expectText('GrandTotal Export (JSON)');
    await ui.click('Fusionar datos');
    expect(await ui.toastAfter(() => ui.click('Iniciar Restauración'))).toBe('Importación completada.');
    await ui.expectHeading('Importación Completada');
    expect(await app.api.get('contacts', '17')).toMatchObject({ name: 'Estudio Norte', nif: 'B12345678' });
    expect(await app.api.get('items', '3')).toMatchObject({
      name: 'Diseño de logotipo',
      price: 350,
      vatPct: 21,
    });
    expect(await app.api.get('invoices', '90')).toMatchObject({
      number: 'GT-2025-7',
      status: 'paid',
      contactId: '17',
      grandTotal: 423.5,
    });
  });

  it('a SQLite backup is recognised but refused, and nothing is written', async () => {
    const before = await everyTable();
    await chooseFile('backup.zip', zipOf({ 'GrandTotal.sqlite': 'SQLite format 3\u0000' }));
    await ui.click('Analizar Archivo');
    await ui.expectText('GrandTotal Backup (SQLite)');
    expect(await ui.toastAfter(() => ui.click('Iniciar Restauración'))).toBe(
      'Error: La importación desde SQLite nativo de GrandTotal aún no está soportada. Por favor, utiliza la exportación JSON.',
    );
    // Refused before any write: there is nothing to undo.
    expect(await ui.button('Deshacer').count()).toBe(0);
    expect(await everyTable()).toEqual(before);
  });
});
