import { newTemplateConfig } from '../defaults';
import { readConfigText } from './configJson';

const json = (value: unknown) => JSON.stringify(value);

describe('readConfigText', () => {
  it('takes a whole config as typed, text layout entries becoming blocks', () => {
    const typed = { ...newTemplateConfig('invoice'), layout: ['header', { type: 'text', content: 'Hola' }] };
    const read = readConfigText(json(typed), 'invoice');
    expect(read.ok).toBe(true);
    if (!read.ok) return;
    expect(read.config.layout.map((b) => [b.type, b.content])).toEqual([
      ['header', undefined],
      ['text', 'Hola'],
    ]);
    expect(read.config.layout[0].id).toMatch(/^[0-9a-f-]{36}$/);
    const { layout, ...groups } = read.config;
    expect(layout).toHaveLength(2);
    const { layout: _, ...expected } = typed;
    expect(groups).toEqual(expected);
  });

  it.each([
    ['an empty object: everything from a new quote template', {}, 'quote', newTemplateConfig('quote')],
    [
      'a design without background',
      { design: { primaryColor: '#ff0000' } },
      'invoice',
      {
        ...newTemplateConfig('invoice'),
        design: { ...newTemplateConfig('invoice').design, primaryColor: '#ff0000' },
      },
    ],
    [
      'totals with one label',
      { totals: { labels: { total: 'A PAGAR' } }, layout: [] },
      'invoice',
      {
        ...newTemplateConfig('invoice'),
        layout: [],
        totals: {
          ...newTemplateConfig('invoice').totals,
          labels: { subtotal: 'Base Imponible', vat: 'IVA', total: 'A PAGAR' },
        },
      },
    ],
    [
      'a custom title and fields the renderers do not read',
      { header: { customTitle: 'PROFORMA' }, note: 'mía' },
      'invoice',
      {
        ...newTemplateConfig('invoice'),
        header: { ...newTemplateConfig('invoice').header, customTitle: 'PROFORMA' },
        note: 'mía',
      },
    ],
  ])('fills what is missing: %s', (_, typed, kind, expected) => {
    const read = readConfigText(json(typed), kind);
    expect(read.ok).toBe(true);
    if (!read.ok) return;
    const strip = (c: { layout: unknown[] }) => ({
      ...c,
      layout: c.layout.map((b) => (b as { type: string }).type),
    });
    expect(strip(read.config)).toEqual(strip(expected as { layout: unknown[] }));
  });

  it.each([
    ['the number 5', '5', 'La configuración debe ser un objeto JSON ({ ... })'],
    ['a list', '[]', 'La configuración debe ser un objeto JSON ({ ... })'],
    ['null', 'null', 'La configuración debe ser un objeto JSON ({ ... })'],
    ['a layout that is a text', json({ layout: 'header' }), '"layout" debe ser una lista de bloques'],
    [
      'a layout entry that is a number',
      json({ layout: ['header', 7] }),
      '"layout[1]" debe ser un bloque con "type" o el nombre de un tipo de bloque',
    ],
    [
      'a block without type',
      json({ layout: [{ content: 'x' }] }),
      '"layout[0]" debe ser un bloque con "type" o el nombre de un tipo de bloque',
    ],
    [
      'a block with coordinates as texts',
      json({ layout: [{ type: 'text', coords: { x: '20' } }] }),
      '"layout[0].coords.x" debe ser un número',
    ],
    ['a design that is a text', json({ design: 'azul' }), '"design" debe ser un objeto'],
    [
      'a colour name',
      json({ design: { primaryColor: 'red' } }),
      '"design.primaryColor" debe ser un color como "#2563eb"',
    ],
    [
      'a base size as text',
      json({ design: { fontSizeBase: '10' } }),
      '"design.fontSizeBase" debe ser un número',
    ],
    [
      'a background image that is no image data URL',
      json({ design: { background: { image: 'javascript:alert(1)' } } }),
      '"design.background.image" debe ser una imagen como data URL ("data:image/...")',
    ],
    ['a flag as text', json({ columns: { vat: 'no' } }), '"columns.vat" debe ser true o false'],
    [
      'a label that is null',
      json({ totals: { labels: { vat: null } } }),
      '"totals.labels.vat" debe ser un texto',
    ],
    ['labels that are a list', json({ totals: { labels: [] } }), '"totals.labels" debe ser un objeto'],
  ])('refuses %s with a message', (_, text, error) => {
    expect(readConfigText(text, 'invoice')).toEqual({ ok: false, error });
  });

  it("gives the parser's own message for a text that is no JSON", () => {
    const read = readConfigText('{"layout": [', 'invoice');
    expect(read.ok).toBe(false);
    if (!read.ok) expect(read.error).not.toBe('');
  });
});
