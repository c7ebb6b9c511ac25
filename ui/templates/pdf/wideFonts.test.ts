// @vitest-environment node
// Letters the standard PDF fonts cannot print: the PDF embeds a wide font
// only then, prints them as written and gives them back to text extraction.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { newTemplateConfig } from '../defaults';
import type { RenderDocument } from '../renderInput';
import { client, company, invoice, template } from '../testing/fixtures';
import { readFontFromDisk, readFonts } from '../testing/pdfReadBack';
import { buildDocumentPdf } from './generateDocumentPdf';
import type { FontFileReader } from './wideFonts';

const folder = mkdtempSync(join(tmpdir(), 'brenvaldo-wide-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

const FOREIGN = 'Łukasz Wróbel Ștefan Ελένη';

function foreignDocument(): RenderDocument {
  return invoice({
    lines: [{ description: FOREIGN, quantity: 1, price: 100, vatPct: 21 }],
    notes: FOREIGN,
  });
}

async function write(
  name: string,
  doc: RenderDocument,
  clientName: string,
  font: string,
  read: FontFileReader,
) {
  const config = newTemplateConfig('invoice');
  config.design.font = font;
  const input = {
    doc,
    client: { ...client, name: clientName },
    company: company(),
    template: template({}, config),
  };
  const bytes = await buildDocumentPdf(input, false, read);
  const file = join(folder, `${name}.pdf`);
  writeFileSync(file, bytes);
  return { file, size: bytes.length, text: execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }) };
}

/** A reader that remembers which font files were asked for. */
function recordingReader() {
  const asked: string[] = [];
  const read: FontFileReader = (font) => {
    asked.push(font.file);
    return readFontFromDisk(font);
  };
  return { asked, read };
}

describe('a document with letters beyond the standard fonts', () => {
  it.each([
    ['helvetica', ['DejaVuSans', 'DejaVuSans-Bold']],
    ['times', ['DejaVuSerif', 'DejaVuSerif-Bold']],
    ['courier', ['DejaVuSansMono', 'DejaVuSansMono-Bold']],
  ])('in %s prints them in the client, a line and the notes, embedding %j', async (font, faces) => {
    const { asked, read } = recordingReader();
    const { file, text } = await write(`foreign-${font}`, foreignDocument(), FOREIGN, font, read);
    // Once for the client, the line (wrapped in its column) and the notes.
    expect(text.replace(/\s+/g, ' ').split(FOREIGN)).toHaveLength(4);
    expect(text).toContain('919,36 €');

    const fonts = readFonts(file);
    expect(fonts.map((f) => f.name).sort()).toEqual([...faces].sort());
    expect(fonts.every((f) => f.embedded && f.unicode)).toBe(true);
    expect(asked.sort()).toEqual(faces.map((f) => `${f}.ttf`).sort());
  });

  it('rejects when a font file cannot be read, and reads it again for the next document', async () => {
    let fail = true;
    const read: FontFileReader = (font) =>
      fail ? Promise.reject(new Error('404 Not Found')) : readFontFromDisk(font);
    await expect(write('unreadable', foreignDocument(), FOREIGN, 'helvetica', read)).rejects.toThrow(
      '404 Not Found',
    );
    fail = false;
    expect((await write('read-again', foreignDocument(), FOREIGN, 'helvetica', read)).text).toContain(
      FOREIGN,
    );
  });
});

describe('an ordinary Spanish document', () => {
  it.each([
    ['Spanish letters and signs', 'Muñoz Álvarez, Calle Ñandú 1º — 12,50 €'],
    ['the other signs of the standard fonts', 'Œuvre «Šárka Žižková» “citado” … ™'],
  ])('with %s embeds no font and stays small', async (name, words) => {
    const { asked, read } = recordingReader();
    const doc = invoice({
      lines: [{ description: words, quantity: 1, price: 100, vatPct: 21 }],
      notes: words,
    });
    const { file, size, text } = await write(name.replace(/\W+/g, '-'), doc, words, 'helvetica', read);
    expect(text).toContain(words);
    expect(asked).toEqual([]);
    const fonts = readFonts(file);
    expect(fonts.map((f) => f.name).sort()).toEqual(['Helvetica', 'Helvetica-Bold']);
    expect(fonts.some((f) => f.embedded)).toBe(false);
    // One embedded face alone takes tens of kilobytes.
    expect(size).toBeLessThan(12_000);
  });
});
