import { parseCsvFile } from './csvFile';
import { autoMapColumns, headerMatchesField, normalizeHeader } from './csvSchema';
import { fileOf, utf16, windows1252 } from './testing/fixtures';

const csv = (lines: string[], eol = '\n') => lines.join(eol);

describe('parseCsvFile', () => {
  it.each([
    ['commas', ','],
    ['semicolons', ';'],
    ['tabs', '\t'],
    ['vertical bars', '|'],
  ])('detects %s without being told', async (_name, sep) => {
    const parsed = await parseCsvFile(
      fileOf('c.csv', csv([`Nombre${sep}NIF`, `Ana${sep}B1`, `Luz${sep}B2`])),
    );
    expect(parsed.delimiter).toBe(sep);
    expect(parsed.headers).toEqual(['Nombre', 'NIF']);
    expect(parsed.rows).toEqual([
      { Nombre: 'Ana', NIF: 'B1' },
      { Nombre: 'Luz', NIF: 'B2' },
    ]);
  });

  it('drops a byte-order mark, reads CRLF lines and quoted cells with separators and line breaks', async () => {
    const text =
      '\uFEFF' + csv(['Nombre;Notas', '"Peña, S.L.";"dos\r\nlíneas"', 'Ana;"con ""comillas"""'], '\r\n');
    const parsed = await parseCsvFile(fileOf('c.csv', text));
    expect(parsed.headers).toEqual(['Nombre', 'Notas']);
    expect(parsed.rows).toEqual([
      { Nombre: 'Peña, S.L.', Notas: 'dos\r\nlíneas' },
      { Nombre: 'Ana', Notas: 'con "comillas"' },
    ]);
  });

  it('skips blank lines and lines of empty cells', async () => {
    const parsed = await parseCsvFile(
      fileOf('c.csv', csv(['a;b', '', '1;2', ' ; ', ';;', '   ', '3;4', ''])),
    );
    expect(parsed.rows).toEqual([
      { a: '1', b: '2' },
      { a: '3', b: '4' },
    ]);
  });

  it('reads at most 200 data lines of a file of 250, or the limit given, and counts the lines left out', async () => {
    const lines = ['n', ...Array.from({ length: 250 }, (_, i) => `fila ${i + 1}`), '', ' '];
    const parsed = await parseCsvFile(fileOf('c.csv', csv(lines)));
    expect(parsed.rows).toHaveLength(200);
    expect(parsed.rows[199]).toEqual({ n: 'fila 200' });
    expect(parsed.leftOut).toBe(50);
    const all = await parseCsvFile(fileOf('c.csv', csv(lines)), 1000);
    expect(all.rows).toHaveLength(250);
    expect(all.leftOut).toBe(0);
  });

  it.each(['le', 'be'] as const)(
    'reads UTF-16 %s with its byte-order mark, as a spreadsheet saves "Unicode text"',
    async (order) => {
      const parsed = await parseCsvFile(
        fileOf('c.txt', utf16('Razón social\tNIF\r\nPeña Ibáñez\tB-1\r\nŁukasz\tB2\r\n', order)),
      );
      expect(parsed.delimiter).toBe('\t');
      expect(parsed.headers).toEqual(['Razón social', 'NIF']);
      expect(parsed.rows).toEqual([
        { 'Razón social': 'Peña Ibáñez', NIF: 'B-1' },
        { 'Razón social': 'Łukasz', NIF: 'B2' },
      ]);
    },
  );

  it('reads a Windows-1252 file without losing its accents', async () => {
    const parsed = await parseCsvFile(
      fileOf('c.csv', windows1252('Razón social;Población\r\nPeña Ibáñez;Cádiz\r\n')),
    );
    expect(parsed.headers).toEqual(['Razón social', 'Población']);
    expect(parsed.rows).toEqual([{ 'Razón social': 'Peña Ibáñez', Población: 'Cádiz' }]);
  });

  it('keeps rows short of cells without the missing columns, and headers like __proto__ as plain columns', async () => {
    const parsed = await parseCsvFile(fileOf('c.csv', csv(['__proto__,constructor,c', 'x,y,z', 'solo'])));
    expect(parsed.rows[0].__proto__).toBe('x');
    expect(Object.keys(parsed.rows[0])).toEqual(['__proto__', 'constructor', 'c']);
    expect(Object.keys(parsed.rows[1])).toEqual(['__proto__']);
    expect(({} as Record<string, unknown>).x).toBeUndefined();
  });

  it('refuses a file over the size cap with the reader prefix', async () => {
    const huge = { name: 'c.csv', size: 1e12, arrayBuffer: vi.fn() };
    await expect(parseCsvFile(huge)).rejects.toThrow('Error al procesar CSV: El archivo es demasiado grande');
  });
});

describe('header mapping', () => {
  it.each([
    ['Código Postal', 'codigopostal'],
    ['E-mail', 'email'],
    ['  Razón  Social ', 'razonsocial'],
    ['Nº Factura', 'nfactura'],
  ])('normalizeHeader(%j) is %j', (header, expected) => {
    expect(normalizeHeader(header)).toBe(expected);
  });

  it.each([
    ['Correo electrónico', 'email', 'Email', true],
    ['Teléfono móvil', 'phone', 'Teléfono', true],
    ['Nombre Cliente', 'clientName', 'Nombre Cliente', true],
    ['Cliente', 'clientName', 'Nombre Cliente', false],
    ['CP', 'zip', 'Código Postal', true],
    ['taxId', 'taxId', 'NIF / CIF / Tax ID', true],
  ])('%j matches %s: %s', (header, key, label, expected) => {
    expect(headerMatchesField(header, key, label)).toBe(expected);
  });

  it('maps Razón social, NIF and Correo for contacts and leaves the other fields unmapped', () => {
    expect({ ...autoMapColumns(['Razón social', 'NIF', 'Correo'], 'contacts') }).toEqual({
      name: 'Razón social',
      taxId: 'NIF',
      email: 'Correo',
    });
  });

  it('takes the first matching column per field, and one column may feed several fields', () => {
    const map = autoMapColumns(['Fecha', 'Número', 'Cliente', 'Importe', 'Concepto'], 'invoices');
    expect({ ...map }).toEqual({
      number: 'Número',
      date: 'Fecha',
      total: 'Importe',
      description: 'Concepto',
    });
    expect({ ...autoMapColumns(['Nombre Empresa', 'Nombre'], 'contacts') }).toEqual({
      name: 'Nombre Empresa',
    });
  });
});
