import type { EmailBlock } from '../../data/records';
import { placeholderPassThroughValues } from './emailTemplate';
import { generateWhatsAppText } from './whatsappRenderer';

function render(blocks: unknown[], values: Record<string, string> = {}) {
  return generateWhatsAppText({ blocks: blocks as EmailBlock[] }, values);
}

const DIVIDER = '──────────';

const sendValues = {
  cliente_nombre: 'Ana Ruiz',
  doc_numero: 'F2026-004',
  doc_total: '<b>1.250,00 €</b>',
  doc_fecha: '17/02/2026',
  doc_link: '  https://docs.example/f/123  ',
  company_name: 'Taller Ostrel',
  logo_url: 'https://img.example/logo.png',
};

describe('generateWhatsAppText: blocks', () => {
  it.each([
    ['no blocks', [], ''],
    ['only spacers and images', [{ type: 'spacer' }, { type: 'image', href: 'x' }], ''],
    ['a missing blocks field', undefined, ''],
    ['a heading, upper-cased in bold', [{ type: 'heading', content: 'factura lista' }], '*FACTURA LISTA*'],
    ['a heading with accents', [{ type: 'heading', content: 'año ñandú' }], '*AÑO ÑANDÚ*'],
    ['an empty heading', [{ type: 'heading' }], '**'],
    ['a text unchanged', [{ type: 'text', content: 'Hola,\n  qué tal' }], 'Hola,\n  qué tal'],
    ['a divider', [{ type: 'divider' }], DIVIDER],
    ['a bare button', [{ type: 'button' }], '[Ver documento]\n👉 #'],
    [
      'a button',
      [{ type: 'button', content: 'Pagar', href: 'https://pay.example' }],
      '[Pagar]\n👉 https://pay.example',
    ],
    ['an unknown block type', [{ type: 'video', content: 'x' }], ''],
  ])('%s', (_name, blocks, expected) => {
    expect(generateWhatsAppText({ blocks: blocks as EmailBlock[] | undefined }, {})).toBe(expected);
  });

  it('joins the parts with one blank line and adds none for a blank text', () => {
    expect(
      render([
        { type: 'heading', content: 'Hola' },
        { type: 'text', content: '  \n \n ' },
        { type: 'spacer' },
        { type: 'text', content: 'Cuerpo' },
        { type: 'divider' },
      ]),
    ).toBe(`*HOLA*\n\nCuerpo\n\n${DIVIDER}`);
  });

  it('trims the ends of the whole message and keeps white space inside', () => {
    expect(
      render([
        { type: 'text', content: '\n\n  Hola  ' },
        { type: 'text', content: 'Adiós\u00a0\n\n' },
      ]),
    ).toBe('Hola  \n\nAdiós');
  });
});

describe('generateWhatsAppText: variables', () => {
  it.each([
    [
      'a heading loses its placeholder (upper-cased, it names nothing)',
      [{ type: 'heading', content: 'Factura {{doc_numero}}' }],
      '*FACTURA *',
    ],
    [
      'an unknown placeholder is removed',
      [{ type: 'text', content: 'Nº {{numero}} de {{cliente_nombre}}' }],
      'Nº  de Ana Ruiz',
    ],
    ['a name differing in case is removed', [{ type: 'text', content: '[{{Cliente_Nombre}}]' }], '[]'],
    [
      'markup is stripped from the total',
      [{ type: 'text', content: 'Total: {{doc_total}}' }],
      'Total: 1.250,00 €',
    ],
    ['the company name is filled', [{ type: 'text', content: '{{company_name}}' }], 'Taller Ostrel'],
    [
      'the link stands trimmed on its own line',
      [{ type: 'button', content: 'Ver', href: '{{doc_link}}' }],
      '[Ver]\n👉 \nhttps://docs.example/f/123',
    ],
    [
      'every occurrence is filled',
      [{ type: 'text', content: '{{cliente_nombre}} y {{cliente_nombre}}' }],
      'Ana Ruiz y Ana Ruiz',
    ],
  ])('%s', (_name, blocks, expected) => {
    expect(render(blocks, sendValues)).toBe(expected);
  });

  it.each([
    ['a tag with its closing mark', '<i>17/02</i>/2026', '17/02/2026'],
    ['a "<" without ">" after it', '17/02<2026', '17/02'],
    ['no markup', '17/02/2026', '17/02/2026'],
  ])('strips from the date %s', (_name, date, expected) => {
    expect(render([{ type: 'text', content: '{{doc_fecha}}' }], { ...sendValues, doc_fecha: date })).toBe(
      expected,
    );
  });

  it('does not strip markup from other values', () => {
    expect(render([{ type: 'text', content: '{{cliente_nombre}}' }], { cliente_nombre: '<Ana>' })).toBe(
      '<Ana>',
    );
  });

  it.each([
    [
      'a value holding a later placeholder',
      { cliente_nombre: '{{doc_numero}}', doc_numero: 'F1' },
      '{{doc_numero}} F1',
    ],
    [
      'a value holding an unknown placeholder',
      { cliente_nombre: '{{otro}}', doc_numero: 'F1' },
      '{{otro}} F1',
    ],
    ['"$" patterns in a value', { cliente_nombre: "$& $' $`", doc_numero: '$1' }, "$& $' $` $1"],
  ])('never fills inserted text again: %s', (_name, values, expected) => {
    expect(render([{ type: 'text', content: '{{cliente_nombre}} {{doc_numero}}' }], values)).toBe(expected);
  });

  it('keeps the six placeholders with the pass-through values, the link on its own line', () => {
    const text = render(
      [
        {
          type: 'text',
          content:
            'Hola {{cliente_nombre}}: {{doc_numero}} {{doc_total}} {{doc_fecha}} {{logo_url}} {{numero}}',
        },
        { type: 'button' },
        { type: 'button', content: 'Descargar', href: '{{doc_link}}' },
      ],
      placeholderPassThroughValues,
    );
    expect(text).toBe(
      'Hola {{cliente_nombre}}: {{doc_numero}} {{doc_total}} {{doc_fecha}} {{logo_url}} \n\n' +
        '[Ver documento]\n👉 #\n\n[Descargar]\n👉 \n{{doc_link}}',
    );
  });
});
