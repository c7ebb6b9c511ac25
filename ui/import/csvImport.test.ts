import { importContactsCsv } from './csvContacts';
import { buildImportLine, importDocumentsCsv, importTotals } from './csvDocuments';
import type { CsvRow } from './csvFile';
import { importItemsCsv } from './csvItems';
import type { ColumnMap } from './csvSchema';
import { memoryServices } from './testing/memoryServices';

const rows = (...list: Record<string, string>[]): CsvRow[] => list;
const map = (m: Record<string, string>): ColumnMap => m;
const CONTACT_MAP = map({ name: 'Nombre', taxId: 'NIF', email: 'Email', phone: 'Tel', city: 'Ciudad' });

describe('importContactsCsv', () => {
  it('a dry run reports every row and writes nothing', async () => {
    const services = memoryServices();
    const report = await importContactsCsv(
      rows({ Nombre: 'Ana' }, { Nombre: '  ', NIF: 'B1', Email: 'x@y.es' }),
      CONTACT_MAP,
      { dryRun: true, mergeByTaxId: true },
      services,
    );
    expect(report).toMatchObject({ validCount: 1, warningCount: 0, errorCount: 1, created: 0, updated: 0 });
    expect(report.details[1]).toMatchObject({
      row: 2,
      status: 'error',
      messages: ['Falta el nombre (campo obligatorio).'],
    });
    expect(services.tables.contacts).toEqual([]);
  });

  it.each([
    ['on', true, 1, 1],
    ['off', false, 2, 0],
  ])(
    'two rows with one NIF, merge by tax id %s (%s): %d added, %d updated',
    async (_on, mergeByTaxId, created, updated) => {
      const services = memoryServices();
      const report = await importContactsCsv(
        rows(
          { Nombre: 'Ana', NIF: 'b-123', Tel: '600 11 22' },
          { Nombre: 'Ana Ruiz', NIF: 'B123', Email: 'ANA@x.es ' },
        ),
        CONTACT_MAP,
        { mergeByTaxId },
        services,
      );
      expect(report).toMatchObject({ created, updated });
      expect(services.tables.contacts).toHaveLength(created);
      if (mergeByTaxId) {
        expect(services.tables.contacts[0]).toMatchObject({
          type: 'client',
          name: 'Ana Ruiz',
          nif: 'B123',
          email: 'ana@x.es',
          phone: '6001122',
          province: '',
        });
      }
    },
  );

  it('merges with a stored contact by tax id ignoring case, keeping its type and unfilled values', async () => {
    const services = memoryServices({
      contacts: [
        { id: 's1', type: 'supplier', name: 'Sol', nif: 'b99', phone: '911', city: 'Cádiz ', zip: '11001' },
      ],
    });
    await importContactsCsv(
      rows({ Nombre: 'Sol SL', NIF: 'B99', Ciudad: '' }),
      CONTACT_MAP,
      { mergeByTaxId: true },
      services,
    );
    expect(services.tables.contacts).toEqual([
      expect.objectContaining({
        id: 's1',
        type: 'supplier',
        name: 'Sol SL',
        nif: 'B99',
        phone: '911',
        city: 'Cádiz',
        zip: '11001',
      }),
    ]);
  });

  it.each([
    ['B-99.000.111', 'b 99000111'],
    ['B99000111', 'B-99.000.111'],
    [' es b.99-000 111 ', 'ESB99000111'],
  ])('matches a stored NIF %j with %j from the file', async (storedNif, fileNif) => {
    const services = memoryServices({
      contacts: [{ id: 's1', type: 'client', name: 'Sol', nif: storedNif }],
    });
    const report = await importContactsCsv(
      rows({ Nombre: 'Sol SL', NIF: fileNif }),
      CONTACT_MAP,
      { mergeByTaxId: true },
      services,
    );
    expect(report).toMatchObject({ created: 0, updated: 1 });
    expect(services.tables.contacts).toEqual([expect.objectContaining({ id: 's1', name: 'Sol SL' })]);
  });

  it('merges by e-mail only when asked, and after the tax id found nothing', async () => {
    const stored = { contacts: [{ id: 's1', type: 'client', name: 'Ana', email: 'ana@x.es' }] };
    const row = rows({ Nombre: 'Ana R', Email: 'Ana@X.es' });
    const off = memoryServices(stored);
    await importContactsCsv(row, CONTACT_MAP, { mergeByTaxId: true, mergeByEmail: false }, off);
    expect(off.tables.contacts).toHaveLength(2);
    const on = memoryServices(stored);
    await importContactsCsv(row, CONTACT_MAP, { mergeByTaxId: true, mergeByEmail: true }, on);
    expect(on.tables.contacts).toEqual([expect.objectContaining({ id: 's1', name: 'Ana R' })]);
  });

  it('reports a row that fails to write as an error instead of dropping it', async () => {
    const services = memoryServices();
    services.failingWrites.add('Luz');
    const report = await importContactsCsv(
      rows({ Nombre: 'Ana' }, { Nombre: 'Luz' }, { Nombre: 'Sol' }),
      CONTACT_MAP,
      {},
      services,
    );
    expect(report).toMatchObject({ validCount: 2, errorCount: 1, created: 2 });
    expect(report.details[1]).toMatchObject({ status: 'error', messages: ['Error: disk I/O error'] });
    expect(services.tables.contacts.map((c) => c.name)).toEqual(['Ana', 'Sol']);
  });

  it('reads the stored contacts once per run, not once per row', async () => {
    const services = memoryServices();
    const many = Array.from({ length: 50 }, (_, i) => ({ Nombre: `C${i}`, NIF: `B${i % 10}` }));
    const report = await importContactsCsv(many, CONTACT_MAP, { mergeByTaxId: true }, services);
    expect(report).toMatchObject({ created: 10, updated: 40 });
    expect(services.reads.contacts).toBe(1);
  });

  it('a failed read of the stored contacts stops the run before any write', async () => {
    const services = memoryServices();
    services.contacts.all = async () => {
      throw 'database is locked';
    };
    await expect(importContactsCsv(rows({ Nombre: 'Ana' }), CONTACT_MAP, {}, services)).rejects.toBe(
      'database is locked',
    );
    expect(services.tables.contacts).toEqual([]);
  });
});

const ITEM_MAP = map({
  name: 'Artículo',
  price: 'Precio',
  taxRate: 'IVA',
  sku: 'Ref',
  description: 'Desc',
  category: 'Cat',
});

describe('importItemsCsv', () => {
  it.each([
    [{ Artículo: 'Hora', Precio: '40' }, 'valid', []],
    [{ Artículo: 'Hora', Precio: '-5' }, 'warning', ['El precio es negativo.']],
    [{ Artículo: 'Hora' }, 'error', ['Falta el precio (requerido).']],
    [{ Artículo: ' ', Precio: '-5' }, 'error', ['Falta el nombre (requerido).', 'El precio es negativo.']],
    [{ Precio: '' }, 'error', ['Falta el nombre (requerido).', 'Falta el precio (requerido).']],
  ])('%j is %s', async (row, status, messages) => {
    const services = memoryServices();
    const report = await importItemsCsv([row], ITEM_MAP, { dryRun: false }, services);
    expect(report.details[0]).toMatchObject({ status, messages });
    expect(services.tables.items).toHaveLength(status === 'error' ? 0 : 1);
  });

  it('adds an item with the import defaults', async () => {
    const services = memoryServices();
    await importItemsCsv(
      [{ Artículo: ' Hora ', Precio: '40,50 €', IVA: '10%', Ref: 'H1' }],
      ITEM_MAP,
      {},
      services,
    );
    expect(services.tables.items[0]).toMatchObject({
      sku: 'H1',
      name: 'Hora',
      description: '',
      price: 40.5,
      vatPct: 10,
      unit: 'unidad',
      active: true,
      type: 'product',
      category: 'General',
    });
  });

  it('merged by SKU with a price of 0 keeps the stored price and takes VAT 21 for an empty cell', async () => {
    const services = memoryServices({
      items: [{ id: 'i1', sku: 'H1', name: 'Hora', price: 40, vatPct: 10, description: 'x' }],
    });
    const report = await importItemsCsv(
      [
        { Artículo: 'Hora nueva', Precio: '0', IVA: '', Ref: 'H1' },
        { Artículo: 'Otra', Precio: '1', Ref: 'h1' },
      ],
      ITEM_MAP,
      { mergeBySku: true },
      services,
    );
    expect(report).toMatchObject({ created: 1, updated: 1 });
    expect(services.tables.items[0]).toMatchObject({
      name: 'Hora nueva',
      price: 40,
      vatPct: 21,
      description: 'x',
    });
  });
});

const DOC_MAP = map({
  number: 'Num',
  date: 'Fecha',
  clientName: 'Cliente',
  notes: 'Notas',
  lineDescription: 'Concepto',
  linePrice: 'Precio',
  lineQuantity: 'Cant',
  lineTax: 'IVA',
});

describe('importDocumentsCsv', () => {
  it('in single mode groups rows by number: F-1 three lines, F-2 one; the report is numbered by first lines', async () => {
    const services = memoryServices();
    const report = await importDocumentsCsv(
      'invoice',
      rows(
        { Num: 'F-1', Fecha: '5/3/2024', Cliente: 'Ana', Concepto: 'a', Precio: '10' },
        { Num: 'F-2', Fecha: '', Cliente: 'Luz', Concepto: 'd', Precio: '1' },
        { Num: 'F-1', Concepto: 'b', Precio: '20', Cant: '2' },
        { Num: '' },
        { Num: 'F-1', Concepto: 'c', Precio: '1.234,50', IVA: '10' },
      ),
      DOC_MAP,
      [],
      {},
      { mode: 'single' },
      services,
    );
    expect(report.details.map((d) => [d.row, d.status])).toEqual([
      [1, 'valid'],
      [2, 'valid'],
    ]);
    const [f1, f2] = services.tables.invoices;
    expect(f1).toMatchObject({
      number: 'F-1',
      date: '2024-03-05',
      dueDate: '2024-03-05',
      status: 'sent',
      paidAmount: 0,
    });
    expect((f1.lines as unknown[]).length).toBe(3);
    expect(f1).toMatchObject({ baseTotal: 1284.5, vatTotal: 133.95, retentionTotal: 0, grandTotal: 1418.45 });
    expect(f2.date).toBe(new Date().toISOString().slice(0, 10));
    expect(services.tables.contacts.map((c) => [c.name, c.type])).toEqual([
      ['Ana', 'client'],
      ['Luz', 'client'],
    ]);
  });

  it('rounds the grand total from the unrounded sum: 1 × 1.0049 at 21 % gives 1, 0.21 and 1.22', () => {
    const line = { ...buildImportLine({}, {}), price: 1.0049 };
    expect(importTotals([line])).toEqual({
      baseTotal: 1,
      vatTotal: 0.21,
      retentionTotal: 0,
      grandTotal: 1.22,
    });
  });

  it('stores quotes without a paid amount', async () => {
    const services = memoryServices();
    await importDocumentsCsv(
      'quote',
      rows({ Num: 'P-1', Precio: '12,50' }),
      DOC_MAP,
      [],
      {},
      { mode: 'single' },
      services,
    );
    expect(services.tables.quotes[0]).toMatchObject({ baseTotal: 12.5, vatTotal: 2.63, grandTotal: 15.13 });
    expect(services.tables.quotes[0]).not.toHaveProperty('paidAmount');
  });

  it('a line without mapped values is one unit of "Ítem sin descripción" at 21 %', async () => {
    const services = memoryServices();
    await importDocumentsCsv(
      'invoice',
      rows({ Num: 'F-9' }),
      map({ number: 'Num' }),
      [],
      {},
      { mode: 'single' },
      services,
    );
    expect(services.tables.invoices[0].lines).toEqual([
      expect.objectContaining({
        description: 'Ítem sin descripción',
        quantity: 1,
        unit: 'ud',
        price: 0,
        vatPct: 21,
        discountPct: 0,
        retentionPct: 0,
      }),
    ]);
  });

  it('finds the client by tax id, then e-mail, then client name; suppliers do not count by name', async () => {
    const services = memoryServices({
      contacts: [
        { id: 'sup', type: 'supplier', name: 'Ana' },
        { id: 'byNif', type: 'supplier', name: 'X', nif: 'B1' },
        { id: 'byMail', type: 'client', name: 'Y', email: 'y@x.es' },
        { id: 'byName', type: 'client', name: 'ANA' },
      ],
    });
    const m = map({ number: 'N', clientNif: 'NIF', clientEmail: 'Mail', clientName: 'C' });
    await importDocumentsCsv(
      'invoice',
      rows(
        { N: '1', NIF: 'b-1', C: 'Ana' },
        { N: '2', Mail: 'Y@X.ES', C: 'Ana' },
        { N: '3', C: 'ana' },
        { N: '4' },
      ),
      m,
      [],
      {},
      { mode: 'single' },
      services,
    );
    expect(services.tables.invoices.map((d) => d.contactId).slice(0, 3)).toEqual([
      'byNif',
      'byMail',
      'byName',
    ]);
    const created = services.tables.contacts.at(-1)!;
    expect(created.name).toMatch(/^Cliente Importado \(.+\)$/);
    expect(created.notes).toBe('Generado automáticamente durante importación.');
    expect(services.tables.invoices[3].contactId).toBe(created.id);
  });

  it('leaves out, with the reason, a number already stored or borne by an earlier document of the file', async () => {
    const services = memoryServices({ invoices: [{ id: 'old', number: 'F-1 ' }] });
    const header = map({ id: 'Id', number: 'Num' });
    const list = rows(
      { Id: 'a', Num: 'F-1' },
      { Id: 'b', Num: 'F-2' },
      { Id: 'c', Num: ' F-2' },
      { Id: 'd', Num: '' },
    );
    const dry = await importDocumentsCsv(
      'invoice',
      list,
      header,
      [],
      {},
      { mode: 'single', dryRun: true },
      services,
    );
    expect(dry).toMatchObject({ validCount: 1, warningCount: 0, errorCount: 3 });
    expect(dry.details.map((d) => d.messages)).toEqual([
      ['Ya existe un documento con el número F-1: no se importará.'],
      [],
      ['El número F-2 se repite en el archivo: solo se importará el primero.'],
      ['Falta número de documento.'],
    ]);
    expect(services.tables.invoices).toHaveLength(1);
    const real = await importDocumentsCsv('invoice', list, header, [], {}, { mode: 'single' }, services);
    expect(real.created).toBe(1);
    expect(services.tables.invoices.map((d) => d.number)).toEqual(['F-1 ', 'F-2']);
  });

  const today = () => new Date().toISOString().slice(0, 10);
  it.each([
    ['05/03/24', '2024-03-05', []],
    ['05/03/2024 10:30', '2024-03-05', []],
    ['', 'today', []],
    ['el martes', 'today', ['No se reconoce la fecha "el martes": se importará con la fecha de hoy.']],
  ])(
    'a date cell %j is stored as %s, and the dry run names one it cannot read',
    async (cell, date, messages) => {
      const services = memoryServices();
      const header = map({ number: 'Num', date: 'Fecha' });
      const list = rows({ Num: 'F-9', Fecha: cell });
      const dry = await importDocumentsCsv(
        'invoice',
        list,
        header,
        [],
        {},
        { mode: 'single', dryRun: true },
        services,
      );
      expect(dry.details[0]).toMatchObject({ status: messages.length ? 'warning' : 'valid', messages });
      await importDocumentsCsv('invoice', list, header, [], {}, { mode: 'single' }, services);
      expect(services.tables.invoices[0].date).toBe(date === 'today' ? today() : date);
    },
  );

  it('in dual mode takes each header row with the line rows of its link', async () => {
    const services = memoryServices();
    const lines = rows(
      { Doc: 'P-2', Desc: 'b', Precio: '5' },
      { Doc: 'P-1', Desc: 'a', Precio: '10', Dto: '50' },
      { Doc: '', Desc: 'suelta' },
      { Doc: 'P-2', Desc: 'c', Precio: '5' },
    );
    const linesMap = map({
      linkId: 'Doc',
      lineDescription: 'Desc',
      linePrice: 'Precio',
      lineDiscount: 'Dto',
    });
    const report = await importDocumentsCsv(
      'quote',
      rows({ Num: 'P-1', Cliente: 'Ana' }, { Num: 'P-2', Cliente: 'Ana' }, { Num: 'P-3', Cliente: 'Ana' }),
      DOC_MAP,
      lines,
      linesMap,
      { mode: 'dual' },
      services,
    );
    expect(report.created).toBe(3);
    expect(
      services.tables.quotes.map((q) => [
        q.number,
        (q.lines as { description: string }[]).map((l) => l.description),
        q.baseTotal,
      ]),
    ).toEqual([
      ['P-1', ['a'], 5],
      ['P-2', ['b', 'c'], 10],
      ['P-3', [], 0],
    ]);
    expect(services.tables.contacts).toHaveLength(1);
  });

  it.each([
    ['single mode without a number or id column', 'single', map({ date: 'Fecha' }), {}],
    ['dual mode without a link column', 'dual', DOC_MAP, map({ lineDescription: 'Desc' })],
  ] as const)('%s answers every row as an error at once', async (_case, mode, header, linesMap) => {
    const services = memoryServices();
    const report = await importDocumentsCsv(
      'invoice',
      rows({ Num: '1' }, { Num: '2' }),
      header,
      [],
      linesMap,
      { mode },
      services,
    );
    expect(report).toMatchObject({ validCount: 0, errorCount: 2, details: [] });
    expect(services.tables.invoices).toEqual([]);
  });

  it('a document that fails to write becomes an error with the failure text', async () => {
    const services = memoryServices();
    services.failingWrites.add('F-2');
    const report = await importDocumentsCsv(
      'invoice',
      rows({ Num: 'F-1' }, { Num: 'F-2' }),
      DOC_MAP,
      [],
      {},
      { mode: 'single' },
      services,
    );
    expect(report).toMatchObject({ validCount: 1, errorCount: 1, created: 1 });
    expect(report.details[1]).toMatchObject({ status: 'error', messages: ['Error: disk I/O error'] });
  });
});
