import { fileModeFor, importButtonLabel, mainColumnMap, linesColumnMap, singleFlight } from './wizardRules';

describe('wizard rules', () => {
  it.each([
    ['contacts', 'dual', 'single'],
    ['items', 'dual', 'single'],
    ['expenses', 'dual', 'single'],
    ['quotes', 'dual', 'dual'],
    ['invoices', 'single', 'single'],
  ] as const)('choosing %s with mode %s leaves mode %s', (entity, mode, expected) => {
    expect(fileModeFor(entity, mode)).toBe(expected);
  });

  it('labels the import button with the valid rows, 0 included', () => {
    expect(importButtonLabel(0)).toBe('Importar 0 Filas');
    expect(importButtonLabel(12)).toBe('Importar 12 Filas');
  });

  it('maps the line columns of a single invoice file, and the link column of a lines file', () => {
    const headers = [
      'Factura',
      'Fecha',
      'NIF',
      'Concepto',
      'Cantidad',
      'Precio Unitario',
      'IVA',
      'Descuento',
    ];
    expect({ ...mainColumnMap(headers, 'invoices', 'single') }).toMatchObject({
      date: 'Fecha',
      clientNif: 'NIF',
      lineDescription: 'Concepto',
      lineQuantity: 'Cantidad',
      linePrice: 'Precio Unitario',
      lineTax: 'IVA',
      lineDiscount: 'Descuento',
    });
    expect(mainColumnMap(headers, 'invoices', 'dual')).not.toHaveProperty('lineQuantity');
    expect({ ...linesColumnMap(['Nº Factura', 'Descripción', 'Uds', 'Precio']) }).toEqual({
      linkId: 'Nº Factura',
      lineDescription: 'Descripción',
      linePrice: 'Precio',
    });
  });

  it('singleFlight runs a second call made while the first is running not at all', async () => {
    let release!: () => void;
    const runs: number[] = [];
    const run = singleFlight(async (n: number) => {
      runs.push(n);
      await new Promise<void>((r) => (release = r));
    });
    const first = run(1);
    await run(2);
    release();
    await first;
    const third = run(3);
    release();
    await third;
    expect(runs).toEqual([1, 3]);
  });
});
