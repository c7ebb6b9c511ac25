import { MAX_ENTRY_BYTES } from './fileLimits';
import { parseGrandTotalZip } from './grandTotalArchive';
import { convertGrandTotalData, mapGrandTotalStatus } from './grandTotalConvert';
import { makeGrandTotalImporter } from './grandTotalImporter';
import { ImporterRegistry, type Importer } from './importer';
import { makeNativeBackupImporter } from './nativeBackupImporter';
import { fileOf, fullBackup, jsonFile, withDeclaredSize, zipOf } from './testing/fixtures';
import { memoryStore, type MemoryStore } from './testing/memoryStore';
import { listArchiveEntries, readArchiveEntry } from './zipArchive';

let store: MemoryStore;
const native = makeNativeBackupImporter(() => store);
const grandTotal = makeGrandTotalImporter(() => store);

beforeEach(() => {
  store = memoryStore();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

const gtExport = {
  clients: [
    { id: 17, name: 'Ana Ruiz', vat: 'B123', email: 'ana@example.es', phone: 600111222 },
    { company: 'Sin nombre SL' },
  ],
  products: [{ id: 3, title: 'Diseño', rate: '12,50', tax: '21' }],
  invoices: [
    {
      id: 90,
      ref: 'GT-7',
      date: '2025-11-03',
      due: '2025-12-03',
      status: 'Unpaid',
      clientName: 'ana ruiz',
      items: [{ name: 'Logo', qty: '2', price: 'abc', taxRate: 21 }],
      subtotal: '100.5',
      total: 121.6,
    },
  ],
  estimates: [{ number: 'Q-1', status: 'Rechazado', clientId: 17, validUntil: '2026-01-31' }],
};

function gtArchive(entries: Record<string, string | Uint8Array>, name = 'backup.zip'): File {
  return fileOf(name, zipOf(entries));
}

describe('importer registry', () => {
  const source = (id: string, accepts: string[], takes = true): Importer =>
    ({ id, accepts, canHandle: async () => takes }) as unknown as Importer;

  it('ignores a second source with a registered id, even when it differs', () => {
    const registry = new ImporterRegistry();
    const first = source('a', ['.json']);
    registry.register(first);
    registry.register(source('a', ['.zip']));
    expect(registry.getAll()).toEqual([first]);
  });

  it.each([
    ['backup.json', 'quelmaris-native'],
    ['export.csv', 'quelmaris-native'],
    ['GrandTotal.ZIP', 'grandtotal-backup'],
  ])('with both sources registered, %s goes to %s', async (name, id) => {
    const registry = new ImporterRegistry();
    registry.register(native);
    registry.register(grandTotal);
    const file = name.toLowerCase().endsWith('.zip')
      ? gtArchive({ 'data.json': '{}' }, name)
      : fileOf(name, '{}');
    expect((await registry.detectImporter(file))?.id).toBe(id);
  });

  it('a ZIP that is not a GrandTotal archive falls back to the native source', async () => {
    const registry = new ImporterRegistry();
    registry.register(native);
    registry.register(grandTotal);
    expect((await registry.detectImporter(gtArchive({ 'photo.png': 'x' })))?.id).toBe('quelmaris-native');
  });

  it('answers none when no source takes the file', async () => {
    const registry = new ImporterRegistry();
    registry.register(source('a', ['.json'], false));
    expect(await registry.detectImporter(fileOf('x.json', ''))).toBeUndefined();
  });
});

describe('native backup source', () => {
  it('analyses a full backup into its summary, with the parsed object as data', async () => {
    const analysis = await native.analyze(jsonFile('copia.json', fullBackup()));
    expect(analysis).toMatchObject({ valid: true, type: 'Quelmaris Backup', data: fullBackup() });
    expect(analysis.summary).toEqual({
      contacts: 3,
      invoices: 1,
      quotes: 1,
      expenses: 1,
      items: 1,
      templates: 1,
      recurring: 3,
      payments: 1,
      inbox: 1,
      emailTemplates: 1,
    });
  });

  it.each([
    ['version 0', jsonFile('b.json', { version: 0, timestamp: 1 }), 'Formato no válido.'],
    ['no timestamp', jsonFile('b.json', { version: 3 }), 'Formato no válido.'],
    ['an empty version', jsonFile('b.json', { version: '', timestamp: 1 }), 'Formato no válido.'],
    ['a list', jsonFile('b.json', [{ version: 3, timestamp: 1 }]), 'Formato no válido.'],
    ['a number', fileOf('b.json', '3'), 'Formato no válido.'],
    ['not JSON', fileOf('b.json', 'version,timestamp\n3,1'), 'Error al leer el archivo.'],
    ['a ZIP archive', gtArchive({ 'data.json': '{}' }), 'Error al leer el archivo.'],
    [
      'a contacts key that is not a list',
      jsonFile('b.json', { version: 3, timestamp: 1, contacts: 'Ana' }),
      'La lista "contacts" de la copia no es válida.',
    ],
  ])('refuses %s with the reason', async (_case, file, message) => {
    await expect(native.analyze(file)).rejects.toThrow(message);
  });

  it('refuses a file over the size cap without reading it', async () => {
    const arrayBuffer = vi.fn();
    const huge = { name: 'b.json', size: 10 * 1024 * 1024 * 1024, arrayBuffer };
    await expect(native.analyze(huge)).rejects.toThrow('El archivo es demasiado grande (máximo 200 MB).');
    expect(arrayBuffer).not.toHaveBeenCalled();
  });

  it('accepts a legacy version-2 backup without the newer tables', async () => {
    const legacy = { version: 2, timestamp: 1700000000000, contacts: [{ id: 'old', name: 'Viejo' }] };
    const analysis = await native.analyze(jsonFile('old.json', legacy));
    expect(analysis.summary).toMatchObject({ contacts: 1, recurring: 0, emailTemplates: 0 });
  });

  it('imports in merge mode unless told to replace, and reports a failure as its text', async () => {
    store.seed('items', [{ id: 'keep', name: 'Otro' }]);
    const data = fullBackup() as never;
    const merged = await native.import(fileOf('b.json', ''), data);
    expect(merged).toMatchObject({ success: true, message: 'Restauración completada correctamente.' });
    expect(merged.updated).toMatchObject({ contacts: 3, items: 1 });
    expect(store.list('items').map((i) => i.id)).toEqual(['keep', 'i-1']);
    store.refusedBatches = 1;
    expect(await native.import(fileOf('b.json', ''), data, { clearExisting: true })).toEqual({
      success: false,
      message: 'disk I/O error',
      skipped: {},
      errors: ['disk I/O error'],
      warnings: [],
    });
  });
});

describe('GrandTotal archives', () => {
  it.each([
    ['a .sqlite entry', { 'Backup/GrandTotal.sqlite': 'SQLite format 3' }, true],
    ['an entry named after GrandTotal', { 'GrandTotal Settings.plist': 'x' }, true],
    ['a JSON export', { 'export/clients.json': '{}' }, true],
    ['a data JSON', { 'mydata.json': '{}' }, true],
    ['other JSON', { 'settings.json': '{}' }, false],
    ['a lower-case name', { 'grandtotal.db': 'x' }, false],
  ])('canHandle with %s answers %s', async (_case, entries, yes) => {
    expect(await grandTotal.canHandle(gtArchive(entries))).toBe(yes);
  });

  it.each([
    ['a name without .zip', fileOf('backup.json', zipOf({ 'data.json': '{}' }))],
    ['a broken archive', fileOf('backup.zip', 'PK not really')],
  ])('canHandle refuses %s', async (_case, file) => {
    expect(await grandTotal.canHandle(file)).toBe(false);
  });

  it('reads a SQLite entry before a JSON one, skipping __MACOSX copies, and refuses to import it', async () => {
    const file = gtArchive({
      '__MACOSX/._GT.sqlite': 'junk',
      'data.json': '{"clients":[]}',
      'GT.sqlite': new Uint8Array(1024 * 1024),
    });
    const analysis = await grandTotal.analyze(file);
    expect(analysis).toMatchObject({ valid: true, type: 'GrandTotal Backup (SQLite)' });
    expect(analysis.warnings).toEqual([
      'Base de datos SQLite detectada (1.00 MB). Preparada para extracción (WIP).',
    ]);
    expect(analysis.data!.metadata.innerFiles).toEqual(['__MACOSX/._GT.sqlite', 'data.json', 'GT.sqlite']);
    const result = await grandTotal.import(file, analysis.data, { clearExisting: true });
    expect(result).toMatchObject({ success: false, errors: ['SQLite not yet supported'] });
    expect(result.message).toBe(
      'La importación desde SQLite nativo de GrandTotal aún no está soportada. Por favor, utiliza la exportación JSON.',
    );
    expect(store.log).toEqual([]);
  });

  it('analyses a JSON export: customers stand in for clients, empty lists pass to the next name', async () => {
    const analysis = await grandTotal.analyze(
      gtArchive({
        'export.json': JSON.stringify({ clients: [], customers: [{}, {}], products: [{}], bills: [{}] }),
      }),
    );
    expect(analysis).toMatchObject({ valid: true, type: 'GrandTotal Export (JSON)' });
    expect(analysis.summary).toMatchObject({ contacts: 2, items: 1, invoices: 1, quotes: 0 });
    expect(analysis.warnings).toEqual(['Archivo JSON analizado correctamente.']);
  });

  it.each([
    ['an empty archive', {}, 'El archivo ZIP parece estar vacío o corrupto.'],
    [
      'no recognisable entry',
      { 'readme.txt': 'hola' },
      'No se encontró estructura reconocible de GrandTotal (SQLite o JSON).',
    ],
    [
      'a JSON entry that does not parse',
      { 'data.json': '{"clients": [' },
      'El archivo JSON de GrandTotal no se pudo leer.',
    ],
    [
      'a JSON entry holding a list',
      { 'data.json': '[1, 2]' },
      'El archivo JSON de GrandTotal no se pudo leer.',
    ],
  ])('%s is not valid', async (_case, entries, warning) => {
    const analysis = await grandTotal.analyze(gtArchive(entries));
    expect(analysis.valid).toBe(false);
    expect(analysis.warnings).toContain(warning);
    await grandTotal.import(gtArchive(entries), analysis.data, { clearExisting: true });
    expect(store.log).toEqual([]);
  });

  it('a broken archive is not valid and says why', async () => {
    const analysis = await grandTotal.analyze(fileOf('b.zip', 'PK\u0003\u0004 broken'));
    expect(analysis.valid).toBe(false);
    expect(analysis.warnings).toContain('El archivo ZIP parece estar vacío o corrupto.');
    expect(analysis.data!.metadata.innerFiles).toEqual([]);
  });

  it('keeps traversal and odd entry names as plain names only', async () => {
    const names = ['../../etc/passwd.json', '/abs/data.json', 'C:\\win\\export.json'];
    const parse = await parseGrandTotalZip(
      gtArchive(Object.fromEntries(names.map((n) => [n, '{"items":[{}]}']))),
    );
    expect(parse.metadata.innerFiles).toEqual(names);
    expect(parse.metadata.recordCounts).toEqual({ items: 1 });
  });

  it('refuses to inflate an entry that declares more than the cap, before inflating it', async () => {
    const bomb = withDeclaredSize(zipOf({ 'data.json': pseudoRandom(300 * 1024) }, 0), MAX_ENTRY_BYTES + 1);
    const analysis = await grandTotal.analyze(fileOf('bomb.zip', bomb));
    expect(analysis.valid).toBe(false);
    expect(analysis.warnings).toContain(
      'Error en el análisis del archivo: Una entrada del archivo ZIP es demasiado grande.',
    );
  });

  it('an entry that inflates to more than it declares yields no more than it declares', () => {
    const zeros = new Uint8Array(8 * 1024 * 1024);
    const archive = withDeclaredSize(zipOf({ 'data.json': zeros }), 1000);
    const [entry] = listArchiveEntries(archive);
    expect(readArchiveEntry(archive, entry).byteLength).toBeLessThanOrEqual(1000);
  });

  it('refuses an archive with too many entries', async () => {
    const entries = Object.fromEntries(Array.from({ length: 10_001 }, (_, i) => [`f${i}.txt`, '']));
    const analysis = await grandTotal.analyze(fileOf('many.zip', zipOf(entries, 0)));
    expect(analysis.valid).toBe(false);
    expect(analysis.warnings).toContain(
      'Error en el análisis del archivo: El archivo ZIP tiene demasiadas entradas.',
    );
  });

  it('imports a JSON export as readable records, numeric ids as text and unreadable numbers as 0', async () => {
    const file = gtArchive({ 'GrandTotal/export.json': JSON.stringify(gtExport) });
    const analysis = await grandTotal.analyze(file);
    const result = await grandTotal.import(file, analysis.data);
    expect(result).toMatchObject({ success: true, message: 'Importación de GrandTotal completada.' });
    expect(result.updated).toEqual({ contacts: 2, items: 1, invoices: 1, quotes: 1 });
    const [ana, other] = store.list('contacts');
    expect(ana).toMatchObject({
      id: '17',
      type: 'client',
      name: 'Ana Ruiz',
      nif: 'B123',
      phone: '600111222',
    });
    expect(other.name).toBe('Sin nombre SL');
    expect(store.list('items')).toEqual([
      {
        id: '3',
        name: 'Diseño',
        description: '',
        price: 12,
        vatPct: 21,
        sku: '',
        unit: 'unidad',
        active: true,
      },
    ]);
    const [invoice] = store.list('invoices');
    expect(invoice).toMatchObject({
      id: '90',
      number: 'GT-7',
      date: '2025-11-03',
      dueDate: '2025-12-03',
      status: 'paid',
      contactId: '17',
      baseTotal: 100.5,
      vatTotal: 0,
      grandTotal: 121.6,
      paidAmount: 121.6,
    });
    expect(invoice.lines).toEqual([
      expect.objectContaining({ description: 'Logo', quantity: 2, price: 0, vatPct: 21, discountPct: 0 }),
    ]);
    expect(store.list('quotes')[0]).toMatchObject({
      number: 'Q-1',
      status: 'rejected',
      contactId: '17',
      dueDate: '2026-01-31',
    });
  });

  it('an import without analysis data writes nothing', async () => {
    expect(await grandTotal.import(fileOf('b.zip', ''), undefined)).toMatchObject({
      success: false,
      message: 'No hay datos analizados para importar.',
      errors: ['Missing analysis data'],
    });
  });

  it('a failing restore answers with the prefixed text', async () => {
    store.refusedBatches = 1;
    const file = gtArchive({ 'data.json': JSON.stringify(gtExport) });
    const result = await grandTotal.import(file, (await grandTotal.analyze(file)).data);
    expect(result).toMatchObject({ success: false, message: 'Error durante la importación: disk I/O error' });
  });

  it('converts only a JSON parse with data; anything else is the empty version-2 object', () => {
    const empty = convertGrandTotalData({ format: 'sqlite', metadata: { fileSize: 0, innerFiles: [] } });
    expect(empty.version).toBe(2);
    expect(Object.keys(empty).sort()).toEqual(
      [
        'contacts',
        'emailTemplates',
        'expenses',
        'inboxMessages',
        'inboxTemplates',
        'inboxThreads',
        'invoices',
        'items',
        'payments',
        'quotes',
        'settings',
        'templates',
        'timestamp',
        'version',
      ].sort(),
    );
  });
});

describe('mapGrandTotalStatus', () => {
  it.each([
    ['Paid', 'invoice', 'paid'],
    ['UNPAID', 'invoice', 'paid'],
    ['Pagada', 'invoice', 'paid'],
    ['Borrador', 'invoice', 'draft'],
    ['Cancelled', 'invoice', 'void'],
    ['', 'invoice', 'sent'],
    [undefined, 'invoice', 'sent'],
    ['Accepted', 'quote', 'accepted'],
    ['rechazado', 'quote', 'rejected'],
    ['Draft', 'quote', 'draft'],
    ['Paid', 'quote', 'sent'],
  ] as const)('%s as %s is %s', (status, kind, expected) => {
    expect(mapGrandTotalStatus(status, kind)).toBe(expected);
  });
});

function pseudoRandom(length: number): Uint8Array {
  const bytes = new Uint8Array(length);
  let x = 2463534242;
  for (let i = 0; i < length; i++) {
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    bytes[i] = x & 0x7f;
  }
  return bytes;
}
