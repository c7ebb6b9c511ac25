// @vitest-environment node
// The real writer: the PDF is read back with poppler's pdfinfo and pdfimages
// and with ghostscript's text device (poppler's text extraction writes every
// no-break space as a plain space, ghostscript keeps it).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { newTemplateConfig } from '../defaults';
import { client, company, invoice, template } from '../testing/fixtures';
import { buildDocumentPdf } from './generateDocumentPdf';

const folder = mkdtempSync(join(tmpdir(), 'brenvaldo-pdf-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

async function readBack(name: string, input: Parameters<typeof buildDocumentPdf>[0], forPrinting = false) {
  const file = join(folder, `${name}.pdf`);
  writeFileSync(file, await buildDocumentPdf(input, forPrinting));
  const text = execFileSync(
    'gs',
    ['-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=txtwrite', '-sOutputFile=-', file],
    { encoding: 'utf8' },
  );
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  return { file, text, info };
}

describe('PDF written by jsPDF', () => {
  const input = {
    doc: invoice(),
    client,
    company: company({ legalTerms: 'Inscrita en el Registro Mercantil de Madrid.' }),
    template: template(),
  };

  it('is one A4 page holding the number, client, accents and totals', async () => {
    const { text, info } = await readBack('demo', input);
    expect(info).toMatch(/Pages:\s+1\n/);
    expect(info).toMatch(/Page size:\s+595\.2\d x 841\.8\d pts \(A4\)/);
    for (const expected of [
      'FACTURA',
      'Número: F2025-007',
      'Fecha: 5/3/2025',
      'Empresa Demo S.L.',
      'Calle Industria 44, 1º',
      'Madrid España',
      'Descripción',
      'Servicio de Consultoría',
      '21% IVA sobre 766,00\u00a0€: 160,86\u00a0€',
      'Retención IRPF (-)',
      'Inscrita en el Registro Mercantil de Madrid.',
    ]) {
      expect(text).toContain(expected);
    }
    expect(text).toMatch(/TOTAL\s+919,36\u00a0€/);
  });

  it('keeps the no-break space of the money format in the extracted text', async () => {
    const { text } = await readBack('nbsp', input);
    expect(text).toContain('919,36\u00a0€');
    expect(text).not.toContain('919,36 €');
  });

  it.each(['times', 'courier'])('writes accents and the euro sign in %s', async (font) => {
    const config = newTemplateConfig('invoice');
    config.design.font = font;
    const { text } = await readBack(font, { ...input, template: template({}, config) });
    expect(text).toContain('Descripción');
    expect(text).toContain('919,36\u00a0€');
  });

  it('runs a 40-line invoice onto a second page', async () => {
    const lines = Array.from({ length: 40 }, (_, i) => ({
      description: `Concepto ${i + 1}`,
      quantity: 1,
      price: 10,
      vatPct: 21,
    }));
    const { info, text } = await readBack('long', { ...input, doc: invoice({ lines }) });
    expect(info).toMatch(/Pages:\s+2\n/);
    expect(text).toContain('Concepto 40');
  });

  it('embeds the logo', async () => {
    const { file } = await readBack('logo', input);
    const images = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' });
    expect(images.split('\n').filter((row) => /^\s*\d+\s+\d+\s+image\s/.test(row))).toHaveLength(1);
  });

  it('marks a PDF for printing to print when opened', async () => {
    const bytes = await buildDocumentPdf(input, true);
    expect(Buffer.from(bytes).toString('latin1')).toMatch(/\/OpenAction|this\.print/);
  });
});
