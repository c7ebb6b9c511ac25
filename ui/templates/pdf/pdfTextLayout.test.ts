// @vitest-environment node
// Where the text of real PDFs lands: each PDF is written by jsPDF and read
// back with poppler's `pdftotext -bbox`, which gives every word's box in points.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { newTemplateConfig } from '../defaults';
import type { RenderCompany, RenderDocument, RenderLine } from '../renderInput';
import { client, company, invoice, template } from '../testing/fixtures';
import { overlap, readFontFromDisk, readLayout } from '../testing/pdfReadBack';
import type { DocumentTemplateConfig } from '../types';
import { buildDocumentPdf } from './generateDocumentPdf';

const folder = mkdtempSync(join(tmpdir(), 'brenvaldo-layout-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

const LEGAL = 'Inscrita en el Registro Mercantil de Madrid, tomo 1234, folio 56, hoja M-7890.';
const legalWords = new Set(LEGAL.split(' '));

const words400 = Array.from({ length: 400 }, (_, i) => `palabra${i + 1}`);
const notes90 = Array.from({ length: 90 }, (_, i) => `Cláusula ${i + 1}: condiciones de entrega.`).join('\n');
// Letters beyond the standard fonts: the PDF embeds a wide font and wraps by its widths.
const foreign400 = Array.from({ length: 400 }, (_, i) => (i % 2 ? `Ελένη${i + 1}` : `Łukasz${i + 1}`));
const foreignNotes = Array.from({ length: 30 }, (_, i) => `Ștefan ${i + 1}: Wróbel Ελληνικά.`).join('\n');
const nineLines: RenderLine[] = Array.from({ length: 9 }, (_, i) => ({
  description: `Concepto ${i + 1}`,
  quantity: 1,
  price: 10,
  vatPct: 21,
}));

interface Case {
  name: string;
  doc: RenderDocument;
  company?: RenderCompany;
  change?: (config: DocumentTemplateConfig) => void;
  /** Words the PDF must carry, each once, in this order. */
  expected: string[];
}

const cases: Case[] = [
  {
    name: 'a 400-word line description',
    doc: invoice({ lines: [{ description: words400.join(' '), quantity: 1, price: 10, vatPct: 21 }] }),
    expected: words400,
  },
  {
    name: '90 lines of notes',
    doc: invoice({ notes: notes90 }),
    expected: Array.from({ length: 90 }, (_, i) => `${i + 1}:`),
  },
  {
    name: '9 lines, bank details, 3 note lines and a signature',
    doc: invoice({ lines: nineLines, notes: 'Primera nota.\nSegunda nota.\nTercera nota.' }),
    company: company({ swift: 'BANCESMM' }),
    change: (c) => {
      c.footer.showSignature = true;
    },
    expected: ['Concepto', 'Tercera', 'Gracias', 'Firma'],
  },
  {
    name: 'a long company address and no logo',
    doc: invoice(),
    company: company({
      logoBase64: '',
      legalName: 'Talleres y Servicios Técnicos Ostrel del Centro Sociedad Limitada',
      address: 'Avenida de la Constitución Española de 1978, número 145, escalera B, planta 3, puerta 12',
      province: 'Madrid',
      country: 'España',
    }),
    expected: ['Constitución', 'puerta'],
  },
  {
    name: 'a 400-word description and 30 note lines in foreign letters',
    doc: invoice({
      lines: [{ description: foreign400.join(' '), quantity: 1, price: 10, vatPct: 21 }],
      notes: foreignNotes,
    }),
    expected: [...foreign400, ...Array.from({ length: 30 }, (_, i) => `${i + 1}:`)],
  },
  {
    name: 'a long foreign company address and no logo, in the serif family',
    doc: invoice(),
    company: company({
      logoBase64: '',
      legalName: 'Przedsiębiorstwo Usługowo-Handlowe Łukasz Wróbel Spółka z ograniczoną odpowiedzialnością',
      address: 'Strada Ștefan cel Mare și Sfânt numărul 145, blocul B, scara 3, apartamentul 12, Iași',
      country: 'România',
    }),
    change: (c) => {
      c.design.font = 'times';
    },
    expected: ['Przedsiębiorstwo', 'Spółka', 'Ștefan', 'Iași,', 'România'],
  },
];

describe('text placed by the real PDF writer', () => {
  it.each(cases)('$name: every word on the page, none over another or over the legal terms', async (c) => {
    const config = newTemplateConfig('invoice');
    c.change?.(config);
    const file = join(folder, `${c.name.replace(/\W+/g, '-')}.pdf`);
    const input = {
      doc: c.doc,
      client,
      company: { ...(c.company ?? company()), legalTerms: LEGAL },
      template: template({}, config),
    };
    writeFileSync(file, await buildDocumentPdf(input, false, readFontFromDisk));
    const { pages, words } = readLayout(file);

    const texts = words.map((w) => w.text);
    let from = 0;
    for (const word of c.expected) {
      const found = texts.indexOf(word, from);
      expect(found, `"${word}" is printed after the words before it`).toBeGreaterThanOrEqual(0);
      from = found + 1;
    }

    for (const w of words) {
      const page = pages[w.page - 1];
      expect(w.xMin, `"${w.text}" within the left edge`).toBeGreaterThanOrEqual(0);
      expect(w.yMin, `"${w.text}" within the top edge`).toBeGreaterThanOrEqual(0);
      expect(w.xMax, `"${w.text}" within the right edge`).toBeLessThanOrEqual(page.width);
      expect(w.yMax, `"${w.text}" within the bottom edge`).toBeLessThanOrEqual(page.height);
    }

    const clashes: string[] = [];
    for (let i = 0; i < words.length; i++)
      for (let j = i + 1; j < words.length; j++)
        if (overlap(words[i], words[j])) clashes.push(`"${words[i].text}" / "${words[j].text}"`);
    expect(clashes, 'words printed over each other').toEqual([]);

    // The legal terms are the lowest lines of the last page; nothing else reaches them.
    const last = pages.length;
    const onLast = words.filter((w) => w.page === last);
    const legal = onLast.filter((w) => legalWords.has(w.text) && w.yMin > pages[last - 1].height - 72);
    expect(legal.map((w) => w.text).join(' ')).toBe(LEGAL);
    const legalTop = Math.min(...legal.map((w) => w.yMin));
    const below = onLast.filter((w) => !legal.includes(w) && w.yMax > legalTop);
    expect(below.map((w) => w.text)).toEqual([]);
  });
});
