// Real PDFs read back for tests: poppler's `pdftotext -bbox` gives every
// word with its box in points, `pdffonts` the fonts and whether they are
// embedded. Wide fonts are read from the system folder the build copies them from.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { FontFileReader } from '../pdf/wideFonts';

export interface Word {
  page: number;
  text: string;
  xMin: number;
  yMin: number;
  xMax: number;
  yMax: number;
}

export interface Layout {
  pages: Array<{ width: number; height: number }>;
  words: Word[];
}

const number = (tag: string, name: string) => Number(new RegExp(`${name}="([\\d.]+)"`).exec(tag)?.[1]);
const unescape = (text: string) =>
  text
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&amp;/g, '&');

export function readLayout(file: string): Layout {
  const html = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  const layout: Layout = { pages: [], words: [] };
  for (const m of html.matchAll(/<page [^>]*>|<word ([^>]*)>([^<]*)<\/word>/g)) {
    if (m[0].startsWith('<page')) {
      layout.pages.push({ width: number(m[0], 'width'), height: number(m[0], 'height') });
      continue;
    }
    const tag = m[1];
    layout.words.push({
      page: layout.pages.length,
      text: unescape(m[2]),
      xMin: number(tag, 'xMin'),
      yMin: number(tag, 'yMin'),
      xMax: number(tag, 'xMax'),
      yMax: number(tag, 'yMax'),
    });
  }
  return layout;
}

/**
 * A word's box without the font's spare room above the capitals and below
 * the descenders, which the boxes of close lines may share.
 */
function core(w: Word): Word {
  const trim = 0.15 * (w.yMax - w.yMin);
  return { ...w, yMin: w.yMin + trim, yMax: w.yMax - trim };
}

export function overlap(a: Word, b: Word): boolean {
  const [p, q] = [core(a), core(b)];
  return p.page === q.page && p.xMin < q.xMax && q.xMin < p.xMax && p.yMin < q.yMax && q.yMin < p.yMax;
}

export interface PdfFontRow {
  name: string;
  type: string;
  embedded: boolean;
  unicode: boolean;
}

/** The fonts of a PDF as `pdffonts` lists them. */
export function readFonts(file: string): PdfFontRow[] {
  const rows = execFileSync('pdffonts', [file], { encoding: 'utf8' }).split('\n').slice(2);
  return rows
    .filter((row) => row.trim() !== '')
    .map((row) => {
      // name, type (may hold spaces), encoding, emb, sub, uni, object, generation
      const m = /^(\S+)\s+(.+?)\s{2,}(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$/.exec(row);
      if (!m) throw new Error(`pdffonts row not understood: ${row}`);
      return { name: m[1], type: m[2], embedded: m[4] === 'yes', unicode: m[6] === 'yes' };
    });
}

/** The folder the build copies the wide fonts from. */
export const WIDE_FONT_FOLDER = '/usr/share/fonts/truetype/dejavu';

export const readFontFromDisk: FontFileReader = (font) => readFile(join(WIDE_FONT_FOLDER, font.file));
