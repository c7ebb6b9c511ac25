import { newTemplateConfig } from '../defaults';
import type { RenderCompany, RenderDocument, RenderLine } from '../renderInput';
import { client, company, invoice, PNG_DATA_URL, template } from '../testing/fixtures';
import { recordingWriter, type RecordingWriter } from '../testing/recordingWriter';
import type { DocumentTemplateConfig } from '../types';
import { backgroundBox } from './geometry';
import { renderDocumentPdf } from './renderDocument';
import { tableColumns } from './linesTable';

type ConfigChange = (config: DocumentTemplateConfig) => void;

function draw(
  options: {
    doc?: RenderDocument;
    company?: RenderCompany;
    change?: ConfigChange;
    config?: unknown;
    writer?: RecordingWriter;
  } = {},
): RecordingWriter {
  const config = newTemplateConfig('invoice');
  options.change?.(config);
  const w = options.writer ?? recordingWriter();
  renderDocumentPdf(w, {
    doc: options.doc ?? invoice(),
    client,
    company: options.company ?? company(),
    template: template({}, 'config' in options ? options.config : config),
  });
  return w;
}

const at = (w: RecordingWriter, start: string) => {
  const t = w.find(start);
  if (!t) throw new Error(`"${start}" was not written; written: ${w.texts.map((x) => x.text).join(' | ')}`);
  return t;
};

function manyLines(n: number): RenderLine[] {
  return Array.from({ length: n }, (_, i) => ({
    description: `Concepto ${i + 1}`,
    quantity: 1,
    price: 10,
    vatPct: 21,
  }));
}

describe('header and client geometry with the new-template design', () => {
  const w = draw();

  it('places the logo at (20, 20) in a 40 × 20 box', () => {
    expect(w.shapes.find((s) => s.kind === 'image')).toMatchObject({
      x: 20,
      y: 20,
      width: 40,
      height: 20,
      url: PNG_DATA_URL,
    });
  });

  it.each([
    ['Taller Ostrel S.L.', 45],
    ['NIF: B87654321', 49],
    ['Calle Mayor 1, 28013, Madrid', 53],
    ['hola@taller.example | 910000000', 57],
  ])('writes the company line %s at %s', (text, y) => {
    expect(at(w, text)).toMatchObject({ text, x: 20, y, align: 'left', size: 9 });
  });

  it('writes title, number and date right-aligned at 190', () => {
    expect(at(w, 'FACTURA')).toMatchObject({ x: 190, y: 28, align: 'right', weight: 'bold', size: 24 });
    expect(at(w, 'Número: ')).toMatchObject({ text: 'Número: F2025-007', y: 32 });
    expect(at(w, 'Fecha: ')).toMatchObject({ text: 'Fecha: 5/3/2025', y: 37 });
  });

  it.each([
    ['Facturar a:', 76],
    ['Empresa Demo S.L.', 81],
    ['B-12345678', 86],
    ['Calle Industria 44, 1º', 91],
    ['28001 Madrid', 96],
    ['Madrid España', 101],
  ])('starts the client block at 76: %s at %s', (text, y) => {
    expect(at(w, text)).toMatchObject({ x: 20, y });
  });

  it('draws the label in the secondary colour', () => {
    expect(at(w, 'Facturar a:').colour).toEqual({ r: 0x1e, g: 0x40, b: 0xaf });
  });

  it('spans the lines head from 110 to 118 and writes the first row at 120', () => {
    expect(w.shapes.find((s) => s.kind === 'rect')).toMatchObject({ x: 20, y: 110, width: 170, height: 8 });
    expect(at(w, 'Descripción')).toMatchObject({ y: 115, weight: 'bold' });
    expect(at(w, 'Servicio de Consultoría')).toMatchObject({ x: 22, y: 120 });
  });

  it('does not show the due date', () => {
    expect(w.texts.some((t) => t.text.includes('4/4/2025'))).toBe(false);
  });
});

describe('lines table', () => {
  it('lays out all columns from x 20 with the description taking the rest', () => {
    const all = tableColumns({
      quantity: true,
      unit: true,
      price: true,
      discount: true,
      vat: true,
      total: true,
    });
    expect(all.map((c) => [c.heading, c.x, c.width])).toEqual([
      ['Descripción', 20, 60],
      ['Cant.', 80, 15],
      ['Ud.', 95, 15],
      ['Precio', 110, 25],
      ['Desc.%', 135, 15],
      ['IVA%', 150, 15],
      ['Total', 165, 25],
    ]);
    const none = tableColumns({
      quantity: false,
      unit: false,
      price: false,
      discount: false,
      vat: false,
      total: false,
    });
    expect(none.map((c) => [c.heading, c.width])).toEqual([['Descripción', 170]]);
  });

  it('writes the cells of a row, right-aligned 2 before the column edge', () => {
    const w = draw();
    const rowAt = (y: number) => w.texts.filter((t) => t.y === y && t.page === 1).map((t) => [t.text, t.x]);
    expect(rowAt(128)).toEqual([
      ['Licencia Software Anual', 22],
      ['2', 93],
      ['licencia', 108],
      ['120,00\u00a0€', 133],
      ['10%', 148],
      ['21%', 163],
      ['216,00\u00a0€', 188],
    ]);
    expect(rowAt(120)[4]).toEqual(['-', 148]);
  });

  it('continues rows that pass 270 at 20 on the next page, without a head', () => {
    const w = draw({ doc: invoice({ lines: manyLines(40) }) });
    expect(w.pages()).toBe(2);
    const lastOnFirst = w.texts.filter((t) => t.page === 1 && t.text.startsWith('Concepto')).pop()!;
    const firstOnSecond = w.texts.find((t) => t.page === 2 && t.text.startsWith('Concepto'))!;
    expect(lastOnFirst.y + 6).toBeLessThanOrEqual(270);
    expect(firstOnSecond.y).toBe(20);
    expect(Number(firstOnSecond.text.split(' ')[1])).toBe(Number(lastOnFirst.text.split(' ')[1]) + 1);
    expect(w.texts.filter((t) => t.text === 'Descripción')).toHaveLength(1);
  });

  it('gives a row with a long description 5 per description line', () => {
    const long = 'palabra '.repeat(20).trim();
    const w = draw({
      doc: invoice({
        lines: [
          { description: long, quantity: 1, price: 1 },
          { description: 'Siguiente', quantity: 1, price: 1 },
        ],
      }),
    });
    const first = w.texts.find((t) => t.text.startsWith('palabra'))!;
    expect(first.lines.length).toBeGreaterThan(1);
    expect(at(w, 'Siguiente').y).toBe(first.y + 5 * first.lines.length + 2);
  });

  it('cuts a row taller than a page between its description lines, writing its cells once', () => {
    const words = Array.from({ length: 400 }, (_, i) => `w${i + 1}`);
    const w = draw({
      doc: invoice({
        lines: [
          { description: 'Primera', quantity: 1, price: 1 },
          { description: words.join(' '), quantity: 7, price: 1 },
          { description: 'Siguiente', quantity: 1, price: 1 },
        ],
      }),
    });
    const parts = w.texts.filter((t) => t.lines[0].startsWith('w'));
    expect(parts.length).toBeGreaterThan(1);
    expect(parts.flatMap((t) => t.lines.join(' ').split(' '))).toEqual(words);
    expect(parts.map((t) => t.page)).toEqual(parts.map((_, i) => parts[0].page + i));
    expect(parts[0].page).toBe(at(w, 'Primera').page);
    for (const part of parts.slice(1)) expect(part.y).toBe(20);
    for (const part of parts) expect(part.y + 5 * part.lines.length).toBeLessThanOrEqual(270);
    expect(w.texts.filter((t) => t.text === '7')).toHaveLength(1);
    const last = parts[parts.length - 1];
    expect(at(w, 'Siguiente')).toMatchObject({ page: last.page, y: last.y + 5 * last.lines.length + 2 });
  });

  it('continues a text block longer than a page on the next page, line by line', () => {
    const content = Array.from({ length: 120 }, (_, i) => `Línea ${i + 1}`).join('\n');
    const w = draw({ change: (c) => c.layout.push({ id: 't', type: 'text', content }) });
    const parts = w.texts.filter((t) => t.lines[0].startsWith('Línea'));
    expect(parts.flatMap((t) => t.lines)).toEqual(content.split('\n'));
    expect(parts.length).toBeGreaterThan(1);
    for (const part of parts.slice(1)) expect(part.y).toBe(20);
  });

  it('writes the rows in the base size also after a text block of another size', () => {
    const w = draw({
      change: (c) => {
        c.layout = [
          {
            id: 't',
            type: 'text',
            content: 'Grande',
            styles: { fontSize: 'xl', bold: true, color: 'primary' },
          },
          'lines',
        ];
      },
    });
    expect(at(w, 'Servicio de Consultoría')).toMatchObject({
      size: 10,
      weight: 'normal',
      colour: { r: 0, g: 0, b: 0 },
    });
  });
});

describe('totals', () => {
  const w = draw();

  it('writes the VAT breakdown per rate', () => {
    expect(at(w, 'Desglose Impuestos')).toMatchObject({ x: 190, align: 'right', size: 8 });
    expect(at(w, '21% IVA sobre').text).toBe('21% IVA sobre 766,00\u00a0€: 160,86\u00a0€');
  });

  it('writes base, VAT, retention and total with labels at 120 and amounts at 190', () => {
    const base = at(w, 'Base Imponible');
    expect(base.x).toBe(120);
    const amounts = w.texts.filter((t) => t.x === 190 && t.y >= base.y && t.page === 1).map((t) => t.text);
    expect(amounts.slice(0, 4)).toEqual(['766,00\u00a0€', '160,86\u00a0€', '7,50\u00a0€', '919,36\u00a0€']);
    expect(at(w, 'Retención IRPF (-)').y).toBe(base.y + 10);
    expect(at(w, 'TOTAL')).toMatchObject({
      y: base.y + 17,
      size: 12,
      weight: 'bold',
      colour: { r: 0x25, g: 0x63, b: 0xeb },
    });
  });

  it('lists rates highest first and leaves the breakdown out when switched off', () => {
    const lines = [
      { description: 'a', quantity: 1, price: 50, vatPct: 10 },
      { description: 'b', quantity: 1, price: 100, vatPct: 21 },
    ];
    const breakdown = draw({ doc: invoice({ lines }) }).texts.filter((t) => t.text.includes('% IVA sobre'));
    expect(breakdown.map((t) => t.text.split(' ')[0])).toEqual(['21%', '10%']);
    const off = draw({ change: (c) => (c.totals.showVatBreakdown = false) });
    expect(off.find('Desglose')).toBeUndefined();
    expect(off.find('IVA')).toBeDefined();
  });
});

describe('pages', () => {
  const lowBlocks =
    (extra: Array<string | object>): ConfigChange =>
    (c) => {
      c.layout = [
        { id: 's', type: 'separator', styles: { height: 'lg' } },
        ...Array(6).fill({ type: 'separator', styles: { height: 'lg' } }),
        ...extra,
      ];
    };

  it('starts a block that would begin below 270 on a new page', () => {
    const w = draw({ change: lowBlocks(['client']) });
    expect(w.pages()).toBe(2);
    expect(at(w, 'Facturar a:')).toMatchObject({ page: 2, y: 20 });
  });

  it('gives exactly one new page for a page break at that point', () => {
    const w = draw({ change: lowBlocks(['pagebreak', 'client']) });
    expect(w.pages()).toBe(2);
    expect(at(w, 'Facturar a:')).toMatchObject({ page: 2, y: 20 });
  });

  it('moves a totals block that would run off the bottom to a new page', () => {
    const w = draw({
      change: (c) => {
        c.layout = [
          { id: 's', type: 'separator', styles: { height: 'lg' } },
          ...Array(5).fill({ type: 'separator', styles: { height: 'lg' } }),
          { type: 'separator', styles: { height: 'md' } },
          'totals',
        ];
      },
    });
    expect(at(w, 'Desglose Impuestos')).toMatchObject({ page: 2, y: 20 });
    expect(at(w, 'TOTAL').page).toBe(2);
  });

  it('places an absolute text block where it says, without moving the flow', () => {
    const withBlock = draw({
      change: (c) => {
        c.layout.splice(1, 0, {
          id: 'abs',
          type: 'text',
          content: 'Sello {{doc.number}}',
          positioning: 'absolute',
          coords: { x: 150, y: 280, w: 40 },
        });
      },
    });
    expect(at(withBlock, 'Sello')).toMatchObject({ text: 'Sello F2025-007', x: 150, y: 280, page: 1 });
    expect(at(withBlock, 'Facturar a:').y).toBe(76);
  });

  it('does not draw an absolute header block', () => {
    const w = draw({
      change: (c) =>
        (c.layout = [{ id: 'h', type: 'header', positioning: 'absolute', coords: { x: 0, y: 0, w: 10 } }]),
    });
    expect(w.find('FACTURA')).toBeUndefined();
  });

  it('centres an absolute text block within its width, 100 when missing', () => {
    const w = draw({
      change: (c) => {
        c.layout = [
          {
            id: 'a',
            type: 'text',
            content: 'Centrado',
            positioning: 'absolute',
            coords: { x: 10, y: 50 },
            styles: { align: 'center' },
          },
        ];
      },
    });
    expect(at(w, 'Centrado')).toMatchObject({ x: 60, align: 'center' });
  });

  it('draws a repeated absolute text block on every page', () => {
    const w = draw({
      doc: invoice({ lines: manyLines(70) }),
      change: (c) =>
        c.layout.push({
          id: 'r',
          type: 'text',
          content: 'Confidencial',
          positioning: 'absolute',
          repeat: true,
          coords: { x: 20, y: 290, w: 100 },
        }),
    });
    expect(w.pages()).toBeGreaterThan(2);
    expect(w.texts.filter((t) => t.text === 'Confidencial').map((t) => t.page)).toEqual(
      Array.from({ length: w.pages() }, (_, i) => i + 1),
    );
  });
});

describe('header styles and alignments', () => {
  it('paints the band of the modern style in the primary colour and writes the header in white', () => {
    const w = draw({ change: (c) => (c.design.headerStyle = 'modern') });
    expect(w.shapes[0]).toMatchObject({
      kind: 'rect',
      x: 0,
      y: 0,
      width: 210,
      height: 50,
      colour: { r: 0x25, g: 0x63, b: 0xeb },
    });
    expect(at(w, 'FACTURA').colour).toEqual({ r: 255, g: 255, b: 255 });
    expect(at(w, 'Facturar a:').colour).not.toEqual({ r: 255, g: 255, b: 255 });
  });

  it('centres everything and writes number and date on one line', () => {
    const w = draw({ change: (c) => (c.design.headerAlignment = 'center') });
    expect(w.shapes.find((s) => s.kind === 'image')).toMatchObject({ x: 85, y: 20 });
    expect(at(w, 'Taller Ostrel S.L.')).toMatchObject({ x: 105, y: 45, align: 'center' });
    expect(at(w, 'FACTURA')).toMatchObject({ x: 105, y: 71 });
    expect(at(w, 'F2025-007 | 5/3/2025')).toMatchObject({ x: 105, y: 79 });
    expect(at(w, 'Facturar a:').y).toBe(94);
  });

  it('swaps the columns for the right alignment', () => {
    const w = draw({ change: (c) => (c.design.headerAlignment = 'right') });
    expect(w.shapes.find((s) => s.kind === 'image')).toMatchObject({ x: 150 });
    expect(at(w, 'NIF: B87654321')).toMatchObject({ x: 190, align: 'right' });
    expect(at(w, 'FACTURA')).toMatchObject({ x: 20, align: 'left' });
  });

  it('writes the trade name instead of the logo when the logo is off', () => {
    const w = draw({ change: (c) => (c.header.showLogo = false) });
    expect(w.shapes.some((s) => s.kind === 'image')).toBe(false);
    expect(at(w, 'Taller Ostrel')).toMatchObject({ text: 'Taller Ostrel', y: 28, size: 20, weight: 'bold' });
    expect(at(w, 'Taller Ostrel S.L.').y).toBe(35);
  });

  it('leaves out a logo the writer cannot place, and the company lines move up', () => {
    const w = draw({ writer: recordingWriter({ failImages: true }) });
    expect(at(w, 'Taller Ostrel S.L.').y).toBe(20);
  });

  it('uses a custom title and a slogan', () => {
    const w = draw({
      change: (c) => Object.assign(c.header, { customTitle: 'FACTURA RECTIFICATIVA', slogan: 'Calidad' }),
    });
    expect(at(w, 'FACTURA RECTIFICATIVA').y).toBe(28);
    expect(at(w, 'Calidad')).toMatchObject({ y: 32, weight: 'bold', size: 10 });
    expect(at(w, 'Número: ').y).toBe(40);
  });

  it('titles a quote template PRESUPUESTO', () => {
    const w = recordingWriter();
    renderDocumentPdf(w, {
      doc: invoice(),
      client,
      company: company(),
      template: template({ type: 'quote' }),
    });
    expect(w.find('PRESUPUESTO')).toBeDefined();
    expect(w.find('Presupuesto para:')).toBeDefined();
  });
});

describe('company values from the settings record', () => {
  it.each([
    ['the page keys', { logoBase64: PNG_DATA_URL, legalName: 'Nueva S.L.' }, true, 'Nueva S.L.'],
    [
      'the older keys of a restored record',
      { logoBase64: undefined, legalName: undefined, logo: PNG_DATA_URL, fiscalName: 'Antigua S.A.' },
      true,
      'Antigua S.A.',
    ],
    [
      'a logo removed on the page wins over an older one',
      { logoBase64: '', logo: PNG_DATA_URL },
      false,
      'Taller Ostrel S.L.',
    ],
    [
      'a logo that is no data:image/ URL',
      { logoBase64: 'https://example.com/logo.png' },
      false,
      'Taller Ostrel S.L.',
    ],
  ])('reads %s', (_name, keys, hasLogo, legalName) => {
    const w = draw({ company: company(keys) });
    expect(w.shapes.some((s) => s.kind === 'image')).toBe(hasLogo);
    expect(w.find(legalName)).toBeDefined();
  });
});

describe('footer', () => {
  it('writes bank details, notes, terms and the thanks line; a later block starts below them', () => {
    const w = draw({
      change: (c) => {
        c.footer.terms = 'Validez {{doc.number}}';
        c.layout.push({ id: 't', type: 'text', content: 'Después' });
      },
      company: company({ swift: 'BANCESMM' }),
    });
    const bank = at(w, 'Datos de Pago:');
    expect(at(w, 'Banco Uno - IBAN: ES12').y).toBe(bank.y + 4);
    expect(at(w, 'SWIFT/BIC: BANCESMM').y).toBe(bank.y + 8);
    expect(at(w, 'Notas / Términos:').y).toBe(bank.y + 16);
    expect(at(w, 'Pago a 30 días.').y).toBe(bank.y + 20);
    expect(at(w, 'Validez F2025-007').y).toBe(bank.y + 32);
    const thanks = at(w, 'Gracias por su confianza.');
    expect(thanks.y).toBe(bank.y + 44);
    expect(at(w, 'Después').y).toBe(thanks.y + 10);
  });

  it('writes "Banco" for a missing bank name and no bank lines without an IBAN', () => {
    expect(draw({ company: company({ bankName: '' }) }).find('Banco - IBAN: ')).toBeDefined();
    expect(draw({ company: company({ iban: '' }) }).find('Datos de Pago:')).toBeUndefined();
  });

  it('draws the signature line at the right at the height of the thanks line', () => {
    const w = draw({ change: (c) => (c.footer.showSignature = true) });
    const thanks = at(w, 'Gracias');
    expect(w.shapes.find((s) => s.kind === 'line')).toMatchObject({ x: 140, width: 50, y: thanks.y });
    expect(at(w, 'Firma y Sello')).toMatchObject({ x: 165, y: thanks.y + 4, size: 8, align: 'center' });
  });

  it('wraps a long thanks line instead of running past the margin', () => {
    const w = draw({ change: (c) => (c.footer.thanksMessage = 'Gracias '.repeat(40)) });
    expect(at(w, 'Gracias').lines.length).toBeGreaterThan(1);
  });
});

describe('legal terms and background', () => {
  it('writes the legal terms at the foot of the last page unless switched off', () => {
    const doc = invoice({ lines: manyLines(40) });
    const w = draw({
      doc,
      company: company({ legalTerms: 'Inscrita en el Registro Mercantil. Factura {{doc.number}}.' }),
    });
    expect(at(w, 'Inscrita')).toMatchObject({
      page: 2,
      x: 20,
      y: 297 - 15 - 3,
      size: 7,
      colour: { r: 150, g: 150, b: 150 },
    });
    expect(at(w, 'Inscrita').text).toContain('F2025-007');
    const off = draw({
      doc,
      company: company({ legalTerms: 'Inscrita' }),
      change: (c) => (c.footer.showLegalTerms = false),
    });
    expect(off.find('Inscrita')).toBeUndefined();
  });

  it('draws the background on every page at the stored opacity, 0 counting as 0.1', () => {
    const w = draw({
      doc: invoice({ lines: manyLines(40) }),
      change: (c) => (c.design.background = { image: PNG_DATA_URL, mode: 'stretch', opacity: 0, scale: 100 }),
    });
    const backgrounds = w.shapes.filter((s) => s.kind === 'image' && s.width === 210);
    expect(backgrounds.map((s) => [s.page, s.opacity, s.x, s.y, s.height])).toEqual([
      [1, 0.1, 0, 0, 297],
      [2, 0.1, 0, 0, 297],
    ]);
  });

  it.each([
    [
      'cover, a wide image',
      'cover',
      { width: 400, height: 200 },
      { x: (210 - 594) / 2, y: 0, width: 594, height: 297 },
    ],
    [
      'cover, a tall image',
      'cover',
      { width: 100, height: 1000 },
      { x: 0, y: (297 - 2100) / 2, width: 210, height: 2100 },
    ],
    [
      'contain, a wide image',
      'contain',
      { width: 400, height: 200 },
      { x: 0, y: (297 - 105) / 2, width: 210, height: 105 },
    ],
    [
      'contain, a tall image',
      'contain',
      { width: 100, height: 1000 },
      { x: (210 - 29.7) / 2, y: 0, width: 29.7, height: 297 },
    ],
    ['custom', 'custom', { width: 400, height: 200 }, { x: 0, y: 0, width: 210, height: 297 }],
    ['an unreadable size', 'cover', null, { x: 0, y: 0, width: 210, height: 297 }],
  ])('fits the background: %s', (_name, mode, size, box) => {
    const got = backgroundBox(mode, size);
    for (const key of ['x', 'y', 'width', 'height'] as const) expect(got[key]).toBeCloseTo(box[key], 6);
  });
});

describe('layouts', () => {
  it('draws a layout of type texts exactly like one of block objects', () => {
    const texts = draw({ change: (c) => (c.layout = ['header', 'client', 'lines', 'totals', 'footer']) });
    const blocks = draw();
    expect(texts.texts).toEqual(blocks.texts);
    expect(texts.shapes).toEqual(blocks.shapes);
  });

  it('draws only the legal terms for an empty layout', () => {
    const w = draw({ change: (c) => (c.layout = []), company: company({ legalTerms: 'Términos' }) });
    expect(w.texts.map((t) => t.text)).toEqual(['Términos']);
    expect(w.pages()).toBe(1);
  });

  it.each([
    ['a number', 5],
    ['a list', ['header']],
    [
      'groups of the wrong type',
      {
        layout: ['header', 'client', 'lines', 'totals', 'footer', 7, null],
        design: null,
        header: 'x',
        totals: { labels: 3 },
        columns: [],
      },
    ],
    [
      'blocks with odd fields',
      {
        layout: [
          { type: 'text', content: 42, styles: 'big', coords: 'here' },
          { type: 'separator', styles: null },
          { type: 'mystery' },
        ],
      },
    ],
  ])('does not fail on a config that is %s', (_name, config) => {
    expect(() => draw({ config })).not.toThrow();
  });

  it('fills the groups a partial config lacks from the defaults', () => {
    const w = draw({ config: { layout: ['header', 'client', 'lines', 'totals', 'footer'] } });
    expect(w.find('FACTURA')).toBeDefined();
    expect(w.find('Base Imponible')).toBeDefined();
    expect(w.find('Gracias por su confianza.')).toBeDefined();
  });

  it('prints missing client and document values as empty text', () => {
    const w = recordingWriter();
    renderDocumentPdf(w, {
      doc: { lines: [{}] } as RenderDocument,
      client: {},
      company: {},
      template: template(),
    });
    expect(at(w, 'Número: ').text).toBe('Número: ');
    expect(w.texts.some((t) => /undefined|NaN/.test(t.text))).toBe(false);
  });
});
