import { newTemplateConfig } from './defaults';
import { normalizeEditorLayout, normalizeLayout } from './layout';
import { resolveTemplateConfig } from './resolveConfig';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe('normalizeLayout', () => {
  it('turns type texts into blocks with fresh ids, keeps blocks that have an id', () => {
    const kept = { id: 'b1', type: 'text', content: 'Hola' };
    const blocks = normalizeLayout(['header', kept, { type: 'footer' }]);
    expect(blocks.map((b) => b.type)).toEqual(['header', 'text', 'footer']);
    expect(blocks[0].id).toMatch(UUID);
    expect(blocks[1]).toBe(kept);
    expect(blocks[2].id).toMatch(UUID);
  });

  it.each([undefined, null, 5, 'header', {}])('gives no blocks for the layout %o', (layout) => {
    expect(normalizeLayout(layout)).toEqual([]);
  });

  it('leaves out entries that are neither texts nor records', () => {
    expect(normalizeLayout([null, 3, ['x'], 'lines']).map((b) => b.type)).toEqual(['lines']);
  });

  it('keeps editor blocks as stored, also without an id', () => {
    const stored = { type: 'separator' };
    const blocks = normalizeEditorLayout(['client', stored]);
    expect(blocks[0]).toMatchObject({ type: 'client', id: expect.stringMatching(UUID) });
    expect(blocks[1]).toBe(stored);
  });
});

describe('resolveTemplateConfig', () => {
  it('keeps a new-template config as it is', () => {
    const config = newTemplateConfig('quote');
    const resolved = resolveTemplateConfig(config, 'quote');
    expect(resolved.client.label).toBe('Presupuesto para:');
    expect(resolved.design).toEqual({
      ...config.design,
      background: { ...config.design.background, image: undefined },
    });
    expect(resolved.layout.map((b) => b.type)).toEqual(['header', 'client', 'lines', 'totals', 'footer']);
  });

  it.each([
    ['no config', undefined],
    ['a number', 5],
    ['a list', []],
    ['an empty record', {}],
  ])('draws %s with the defaults and no blocks', (_name, config) => {
    const resolved = resolveTemplateConfig(config, 'invoice');
    expect(resolved.layout).toEqual([]);
    expect(resolved.design.fontSizeBase).toBe(10);
    expect(resolved.totals.labels).toEqual({ subtotal: 'Base Imponible', vat: 'IVA', total: 'TOTAL' });
    expect(resolved.client.label).toBe('Facturar a:');
  });

  it('fills missing groups and fields, keeps what is given', () => {
    const resolved = resolveTemplateConfig(
      {
        layout: ['header'],
        design: { primaryColor: 'ff0000' },
        totals: { labels: { total: 'Importe' } },
        footer: { showLegalTerms: false },
      },
      'invoice',
    );
    expect(resolved.design.primaryColor).toBe('#ff0000');
    expect(resolved.design.secondaryColor).toBe('#1e40af');
    expect(resolved.totals.labels).toEqual({ subtotal: 'Base Imponible', vat: 'IVA', total: 'Importe' });
    expect(resolved.footer).toMatchObject({
      showLegalTerms: false,
      thanksMessage: 'Gracias por su confianza.',
    });
    expect(resolved.header.showLogo).toBe(true);
  });

  it.each([
    ['a colour with CSS in it', { primaryColor: 'red;background:url(x)' }, 'primaryColor', '#000000'],
    ['a three-digit colour', { secondaryColor: '#abc' }, 'secondaryColor', '#000000'],
    ['a size that is no number', { fontSizeBase: '12px' }, 'fontSizeBase', 10],
    ['a size of 0', { fontSizeBase: 0 }, 'fontSizeBase', 10],
    ['an infinite size', { fontSizeBase: Infinity }, 'fontSizeBase', 10],
  ])('checks %s', (_name, design, key, expected) => {
    const resolved = resolveTemplateConfig({ design }, 'invoice');
    expect(resolved.design[key as 'primaryColor']).toBe(expected);
  });

  it.each([
    ['a data:image/ URL is kept', 'data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
    ['a web address is dropped', 'https://tracker.example/pixel.png', undefined],
    ['a script URL is dropped', 'javascript:alert(1)', undefined],
    ['another data URL is dropped', 'data:text/html,<script>alert(1)</script>', undefined],
  ])('background image: %s', (_name, image, expected) => {
    expect(
      resolveTemplateConfig({ design: { background: { image } } }, 'invoice').design.background.image,
    ).toBe(expected);
  });

  it('reads block coordinates as numbers, a missing x or y as 0', () => {
    const [block] = resolveTemplateConfig(
      { layout: [{ id: 'a', type: 'text', positioning: 'absolute', coords: { x: '5', y: 40 } }] },
      'quote',
    ).layout;
    expect(block.coords).toEqual({ x: 0, y: 40, w: undefined });
    expect(block.styles.align).toBe('left');
  });
});
