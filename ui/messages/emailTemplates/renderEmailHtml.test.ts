import type { EmailBlock, EmailTemplate } from '../../data/records';
import { emailThemes, placeholderPassThroughValues } from './emailTemplate';
import { renderEmailHtml } from './renderEmailHtml';

function template(blocks: unknown[], extra: Partial<EmailTemplate> = {}): EmailTemplate {
  return {
    id: 't1',
    name: 'Factura',
    subject: 'Tu factura',
    bodyHtml: '',
    bodyText: '',
    blocks: blocks as EmailBlock[],
    ...extra,
  };
}

function parse(html: string): Document {
  return new DOMParser().parseFromString(html, 'text/html');
}

/** The block rows of the card: everything between the accent row and the closing spacer row. */
function blockCells(html: string): HTMLTableCellElement[] {
  const card = parse(html).querySelector('table table') as HTMLTableElement;
  const rows = Array.from(card.rows);
  return rows.slice(1, -1).map((row) => row.cells[0]);
}

/** The one block row of a template of one block (loosely typed: stored records may hold anything). */
function onlyCell(block: Record<string, unknown>, extra: Partial<EmailTemplate> = {}) {
  const cells = blockCells(renderEmailHtml(template([{ id: 'b1', ...block }], extra), {}));
  expect(cells).toHaveLength(1);
  return cells[0];
}

describe('renderEmailHtml: the document', () => {
  it('is the whole skeleton, trimmed, with only the accent and closing rows when there are no blocks', () => {
    const html = renderEmailHtml(template([]), {});
    expect(html.startsWith('<!DOCTYPE html>')).toBe(true);
    expect(html.endsWith('</html>')).toBe(true);
    const doc = parse(html);
    expect(doc.documentElement.getAttribute('lang')).toBe('es');
    expect(doc.title).toBe('Tu factura');
    expect(doc.querySelector('meta[charset]')?.getAttribute('charset')).toBe('utf-8');
    expect(doc.querySelector('meta[name="viewport"]')?.getAttribute('content')).toBe(
      'width=device-width, initial-scale=1.0',
    );
    expect(doc.querySelector('meta[http-equiv]')?.getAttribute('content')).toBe('IE=edge');
    expect(doc.body.getAttribute('style')).toBe(
      'margin: 0; padding: 0 !important; mso-line-height-rule: exactly; background-color: #f4f7fa;',
    );
    const card = doc.querySelector('center table td table') as HTMLTableElement;
    expect(card.getAttribute('width')).toBe('600');
    expect(card.getAttribute('style')).toContain('background-color: #ffffff; border-radius: 12px;');
    expect(card.rows).toHaveLength(2);
    expect(card.rows[0].cells[0].getAttribute('height')).toBe('4');
    expect(card.rows[0].cells[0].getAttribute('style')).toContain(
      'linear-gradient(to right, #2563eb, #4f46e5)',
    );
    expect(card.rows[1].cells[0].getAttribute('height')).toBe('40');
  });

  it('keeps the Outlook-only parts in conditional comments', () => {
    const html = renderEmailHtml(template([]), {});
    expect(html).toMatch(
      /<!--\[if mso\]>\s*<style>\s*\* \{ font-family: sans-serif !important; \}\s*<\/style>\s*<!\[endif\]-->/,
    );
    expect(html).toMatch(
      /<!--\[if mso\]>\s*<table align="center" border="0" cellspacing="0" cellpadding="0" width="600">/,
    );
    expect(html).toMatch(/<\/td>\s*<\/tr>\s*<\/table>\s*<!\[endif\]-->/);
  });

  it('emits the blocks in order and skips a block of an unknown type', () => {
    const cells = blockCells(
      renderEmailHtml(
        template([
          { id: '1', type: 'text', content: 'uno' },
          { id: '2', type: 'video', content: 'nada' },
          { id: '3', type: 'heading', content: 'dos' },
        ]),
        {},
      ),
    );
    expect(cells.map((c) => c.textContent)).toEqual(['uno', 'dos']);
  });

  it('writes the subject into the title as text', () => {
    const doc = parse(
      renderEmailHtml(template([], { subject: 'Pagos </title><script>x()</script> & más' }), {}),
    );
    expect(doc.title).toBe('Pagos </title><script>x()</script> & más');
    expect(doc.querySelector('script')).toBeNull();
  });

  it.each([
    ['a missing blocks field', { blocks: undefined }],
    ['a missing subject', { subject: undefined }],
  ])('renders %s without failing', (_name, extra) => {
    const html = renderEmailHtml({ ...template([]), ...extra } as unknown as EmailTemplate, {});
    expect(html.endsWith('</html>')).toBe(true);
  });
});

describe('renderEmailHtml: block rows', () => {
  it.each([
    [
      'heading without styles (corporate)',
      { type: 'heading', content: 'Hola' },
      'padding: 10px 20px; text-align: left; border-collapse: collapse;',
      'h1',
      'margin: 0; color: #475569; font-size: 22px; font-weight: bold; line-height: 1.2;',
    ],
    [
      'text without styles',
      { type: 'text', content: 'Texto' },
      'padding: 10px 20px; text-align: left; border-collapse: collapse;',
      'div',
      'margin: 0; color: #475569; font-size: 16px; line-height: 1.5; font-weight: normal;',
    ],
    [
      'text with every style',
      {
        type: 'text',
        content: 'Texto',
        styles: { align: 'right', fontSize: 13, bold: true, color: '#112233', paddingY: 4, paddingX: 6 },
      },
      'padding: 4px 6px; text-align: right; border-collapse: collapse;',
      'div',
      'margin: 0; color: #112233; font-size: 13px; line-height: 1.5; font-weight: bold;',
    ],
    [
      'divider',
      { type: 'divider', styles: { paddingY: 7 } },
      'padding: 7px 0; border-collapse: collapse;',
      'hr',
      'border: 0; border-top: 1px solid #e2e8f0; margin: 0; width: 100%;',
    ],
    [
      'divider without styles',
      { type: 'divider' },
      'padding: 10px 0; border-collapse: collapse;',
      'hr',
      'border: 0; border-top: 1px solid #e2e8f0; margin: 0; width: 100%;',
    ],
    [
      'image',
      { type: 'image', href: 'https://cdn.example/logo.png', styles: { align: 'center' } },
      'padding: 10px 20px; text-align: center; border-collapse: collapse;',
      'img',
      'display: block; max-width: 100%; height: auto; border: 0; outline: none; text-decoration: none; margin: 0 auto; border-radius: 8px;',
    ],
  ])('%s', (_name, block, cellStyle, tag, innerStyle) => {
    const cell = onlyCell(block);
    expect(cell.getAttribute('style')).toBe(cellStyle);
    expect(cell.querySelector(tag)?.getAttribute('style')).toBe(innerStyle);
  });

  it('draws a spacer as a band of its vertical padding', () => {
    const cell = onlyCell({ type: 'spacer', styles: { paddingY: 24 } });
    expect(cell.getAttribute('style')).toBe(
      'height: 24px; line-height: 24px; font-size: 0px; border-collapse: collapse;',
    );
    expect(cell.textContent).toBe('\u00a0');
  });

  it('draws a button as a linked label in a one-cell table', () => {
    const cell = onlyCell({
      type: 'button',
      content: 'Pagar',
      href: '{{doc_link}}',
      styles: {
        align: 'center',
        background: '#2563EB',
        color: '#FFFFFF',
        paddingY: 10,
        paddingX: 16,
        bold: false,
      },
    });
    expect(cell.getAttribute('align')).toBe('center');
    expect(cell.getAttribute('style')).toBe(
      'padding: 10px 16px; text-align: center; border-collapse: collapse;',
    );
    const table = cell.querySelector('table') as HTMLTableElement;
    expect([
      table.getAttribute('border'),
      table.getAttribute('cellspacing'),
      table.getAttribute('cellpadding'),
    ]).toEqual(['0', '0', '0']);
    expect(table.getAttribute('style')).toBe('display: inline-table;');
    const inner = table.rows[0].cells[0];
    expect(inner.getAttribute('align')).toBe('center');
    expect(inner.getAttribute('bgcolor')).toBe('#2563EB');
    expect(inner.getAttribute('style')).toBe('border-radius: 6px;');
    const link = inner.querySelector('a') as HTMLAnchorElement;
    expect(link.getAttribute('href')).toBe('{{doc_link}}');
    expect(link.getAttribute('target')).toBe('_blank');
    expect(link.getAttribute('style')).toBe(
      'font-size: 16px; font-family: Helvetica, Arial, sans-serif; color: #FFFFFF; text-decoration: none; ' +
        'border-radius: 6px; padding: 10px 16px; border: 1px solid #2563EB; display: inline-block; ' +
        'font-weight: 600; min-width: 140px;',
    );
    expect(link.textContent).toBe('Pagar');
  });

  it('gives a bare button its label "Botón", the link "#" and white text whatever the theme', () => {
    const link = onlyCell({ type: 'button' }, { theme: 'minimal' }).querySelector('a') as HTMLAnchorElement;
    expect(link.textContent).toBe('Botón');
    expect(link.getAttribute('href')).toBe('#');
    expect(link.style.color).toBe('rgb(255, 255, 255)');
  });

  it('gives an image without href an empty src and the alternative text', () => {
    const img = onlyCell({ type: 'image' }).querySelector('img') as HTMLImageElement;
    expect(img.getAttribute('src')).toBe('');
    expect(img.getAttribute('alt')).toBe('Email visual');
  });

  it.each([
    ['text', 'div', 2],
    ['heading', 'h1', 0],
  ])('turns the line feeds of a %s into breaks only for text', (type, tag, breaks) => {
    const inner = onlyCell({ type, content: 'uno\ndos\ntres' }).querySelector(tag) as HTMLElement;
    expect(inner.querySelectorAll('br')).toHaveLength(breaks);
  });

  it('takes block content as HTML source', () => {
    const div = onlyCell({ type: 'text', content: 'Hola <b>cliente</b>' }).querySelector(
      'div',
    ) as HTMLElement;
    expect(div.querySelector('b')?.textContent).toBe('cliente');
  });

  it('writes addresses as attribute text, so a quote cannot add attributes', () => {
    const cell = onlyCell({ type: 'button', href: 'https://x.example/?a=1&b="2" onclick="x()' });
    const link = cell.querySelector('a') as HTMLAnchorElement;
    expect(link.getAttribute('href')).toBe('https://x.example/?a=1&b="2" onclick="x()');
    expect(link.hasAttribute('onclick')).toBe(false);
    const img = onlyCell({ type: 'image', href: '" onerror="x()' }).querySelector('img') as HTMLImageElement;
    expect(img.getAttribute('src')).toBe('" onerror="x()');
    expect(img.hasAttribute('onerror')).toBe(false);
  });
});

describe('renderEmailHtml: zero versus missing', () => {
  it.each([
    ['fontSize 0 gives the default', { fontSize: 0 }, 'h1', 'font-size', '22px'],
    ['paddingY 0 gives no vertical padding', { paddingY: 0 }, null, 'padding', '0px 20px'],
    ['paddingX 0 gives no side padding', { paddingX: 0 }, null, 'padding', '10px 0px'],
    ['both paddings 0', { paddingY: 0, paddingX: 0 }, null, 'padding', '0px'],
    ['bold false on a heading in a bold theme', { bold: false }, 'h1', 'font-weight', 'normal'],
    ['bold missing on a heading in a bold theme', {}, 'h1', 'font-weight', 'bold'],
  ])('%s', (_name, styles, tag, property, expected) => {
    const cell = onlyCell({ type: 'heading', content: 'x', styles });
    const element = (tag ? cell.querySelector(tag) : cell) as HTMLElement;
    expect(element.style.getPropertyValue(property)).toBe(expected);
  });

  it('gives a spacer with paddingY 0 no height', () => {
    expect(onlyCell({ type: 'spacer', styles: { paddingY: 0 } }).style.height).toBe('0px');
  });
});

describe('renderEmailHtml: themes', () => {
  it.each([
    ['no theme', undefined, '#475569', '22px', 'bold', '#2563eb'],
    ['corporate', 'corporate', '#475569', '22px', 'bold', '#2563eb'],
    ['minimal', 'minimal', '#1f2937', '20px', 'normal', '#000000'],
    ['dark-light', 'dark-light', '#334155', '24px', 'bold', '#1e293b'],
    ['an unknown name, as corporate', 'neon', '#475569', '22px', 'bold', '#2563eb'],
  ])('%s', (_name, theme, textColor, headingSize, weight, primary) => {
    const html = renderEmailHtml(
      template(
        [
          { id: 'h', type: 'heading', content: 'T' },
          { id: 't', type: 'text', content: 'x' },
          { id: 'b', type: 'button', content: 'B' },
        ],
        { theme: theme as EmailTemplate['theme'] },
      ),
      {},
    );
    const [heading, text, button] = blockCells(html);
    const h1 = heading.querySelector('h1') as HTMLElement;
    expect(h1.getAttribute('style')).toBe(
      `margin: 0; color: ${textColor}; font-size: ${headingSize}; font-weight: ${weight}; line-height: 1.2;`,
    );
    expect(text.querySelector('div')?.getAttribute('style')).toContain(
      `color: ${textColor}; font-size: 16px;`,
    );
    expect(button.querySelector('td td')?.getAttribute('bgcolor')).toBe(primary);
    expect(button.querySelector('a')?.getAttribute('style')).toContain(`border: 1px solid ${primary};`);
  });

  it('keeps the card white and the accent fixed whatever the theme', () => {
    const html = renderEmailHtml(template([], { theme: 'dark-light' }), {});
    expect(html).not.toContain(emailThemes['dark-light'].backgroundColor);
    expect(html).toContain('background-color: #ffffff; border-radius: 12px;');
  });
});

describe('renderEmailHtml: checked style values', () => {
  it.each([
    ['a colour that is not six hex digits', { color: 'red; background: url(x)' }, 'color', '#475569'],
    ['a three-digit colour', { color: '#fff' }, 'color', '#475569'],
    ['an alignment outside the three', { align: 'justify" onclick="x' }, 'align', 'left'],
    ['a font size given as text', { fontSize: '30px; display:none' }, 'fontSize', '16px'],
    ['a fractional font size', { fontSize: 12.5 }, 'fontSize', '16px'],
    ['an infinite padding', { paddingY: Infinity }, 'padding', '10px 20px'],
    ['a padding given as text', { paddingX: '5' }, 'padding', '10px 20px'],
    ['bold given as text', { bold: 'yes' }, 'weight', 'normal'],
  ])('ignores %s', (_name, styles, what, expected) => {
    const cell = onlyCell({ type: 'text', content: 'x', styles });
    const div = cell.querySelector('div') as HTMLElement;
    const actual = {
      color: div.getAttribute('style')?.match(/color: ([^;]+);/)?.[1],
      align: cell.style.textAlign,
      fontSize: div.style.fontSize,
      padding: cell.style.padding,
      weight: div.style.fontWeight,
    }[what];
    expect(actual).toBe(expected);
  });

  it('ignores an unchecked button background and keeps the theme colour', () => {
    const cell = onlyCell({ type: 'button', styles: { background: '#12345" onclick="x' } });
    expect(cell.querySelector('td td')?.getAttribute('bgcolor')).toBe('#2563eb');
  });

  it('ignores styles that are not a record', () => {
    const cell = onlyCell({ type: 'text', content: 'x', styles: 'color: red' });
    expect(cell.getAttribute('style')).toBe(
      'padding: 10px 20px; text-align: left; border-collapse: collapse;',
    );
  });
});

describe('renderEmailHtml: variables', () => {
  const blocks = [
    { id: '1', type: 'heading', content: 'Factura {{doc_numero}}' },
    { id: '2', type: 'text', content: 'Hola {{cliente_nombre}}, total {{doc_total}}. {{cliente_nombre}}' },
    { id: '3', type: 'button', href: '{{doc_link}}' },
    { id: '4', type: 'image', href: '{{logo_url}}' },
  ];

  it('keeps every placeholder with the pass-through values', () => {
    const html = renderEmailHtml(
      template(blocks, { subject: '{{doc_numero}}' }),
      placeholderPassThroughValues,
    );
    for (const key of [
      '{{doc_numero}}',
      '{{cliente_nombre}}',
      '{{doc_total}}',
      '{{doc_link}}',
      '{{logo_url}}',
    ]) {
      expect(html).toContain(key);
    }
    expect(html).toBe(renderEmailHtml(template(blocks, { subject: '{{doc_numero}}' }), {}));
  });

  it('fills every occurrence, the title included', () => {
    const html = renderEmailHtml(template(blocks, { subject: 'Factura {{doc_numero}}' }), {
      cliente_nombre: 'Ana Ruiz',
      doc_numero: 'F2026-004',
      doc_total: '<b>1.250,00 €</b>',
      doc_link: 'https://docs.example/factura/123',
      logo_url: 'https://img.example/logo.png',
    });
    const doc = parse(html);
    expect(doc.title).toBe('Factura F2026-004');
    expect(doc.querySelector('h1')?.textContent).toBe('Factura F2026-004');
    const div = doc.querySelector('table table div') as HTMLElement;
    expect(div.textContent).toBe('Hola Ana Ruiz, total 1.250,00 €. Ana Ruiz');
    expect(div.querySelector('b')?.textContent).toBe('1.250,00 €');
    expect(doc.querySelector('a')?.getAttribute('href')).toBe('https://docs.example/factura/123');
    expect(doc.querySelector('img')?.getAttribute('src')).toBe('https://img.example/logo.png');
  });

  it.each([
    ['a name not among the values', '{{numero}}', '{{numero}}'],
    ['a name differing only in case', '{{Doc_Numero}}', '{{Doc_Numero}}'],
    ['a name with spaces', '{{ doc_numero }}', '{{ doc_numero }}'],
    ['an inherited property name', '{{constructor}}', '{{constructor}}'],
    ['"$&" in a value', '{{doc_numero}}', 'a$&b$1'],
    ['a value holding another placeholder', '{{cliente_nombre}}', '{{doc_numero}}'],
  ])('%s', (_name, content, expected) => {
    const html = renderEmailHtml(template([{ id: '1', type: 'text', content }]), {
      doc_numero: 'a$&b$1',
      cliente_nombre: '{{doc_numero}}',
    });
    expect(parse(html).querySelector('table table div')?.textContent).toBe(expected);
  });
});
