// Fonts with a wide range of letters (Central European, Romanian, Greek,
// Cyrillic, ...) for the documents whose text the standard fonts cannot
// print. The build copies them from the system's DejaVu fonts (package
// fonts-dejavu-core) as separate files, fetched only when such a document is
// drawn and kept for the next one.
import sans from '@wide-fonts/DejaVuSans.ttf?url';
import sansBold from '@wide-fonts/DejaVuSans-Bold.ttf?url';
import serif from '@wide-fonts/DejaVuSerif.ttf?url';
import serifBold from '@wide-fonts/DejaVuSerif-Bold.ttf?url';
import mono from '@wide-fonts/DejaVuSansMono.ttf?url';
import monoBold from '@wide-fonts/DejaVuSansMono-Bold.ttf?url';
import { bytesToBase64 } from './base64';
import type { PdfFont, PdfWeight } from './writer';

export interface WideFontFile {
  family: PdfFont;
  weight: PdfWeight;
  /** The file's name, which is also the font's name in the PDF. */
  file: string;
  url: string;
}

/** A font ready for jsPDF: the file's bytes in Base64. */
export interface WideFont extends WideFontFile {
  data: string;
}

/** Each standard family by the DejaVu face closest to it. */
export const WIDE_FONT_FILES: WideFontFile[] = [
  { family: 'helvetica', weight: 'normal', file: 'DejaVuSans.ttf', url: sans },
  { family: 'helvetica', weight: 'bold', file: 'DejaVuSans-Bold.ttf', url: sansBold },
  { family: 'times', weight: 'normal', file: 'DejaVuSerif.ttf', url: serif },
  { family: 'times', weight: 'bold', file: 'DejaVuSerif-Bold.ttf', url: serifBold },
  { family: 'courier', weight: 'normal', file: 'DejaVuSansMono.ttf', url: mono },
  { family: 'courier', weight: 'bold', file: 'DejaVuSansMono-Bold.ttf', url: monoBold },
];

export type FontFileReader = (font: WideFontFile) => Promise<ArrayBuffer | Uint8Array>;

export const fetchFontFile: FontFileReader = async (font) => {
  const response = await fetch(font.url);
  if (!response.ok) throw new Error(`${font.file}: ${response.status} ${response.statusText}`);
  // The host answers a path it does not hold with the host page.
  const type = response.headers.get('Content-Type') ?? '';
  if (!type.startsWith('font/')) throw new Error(`${font.file}: not a font (${type})`);
  return response.arrayBuffer();
};

// Per reader, so that each way of reading keeps its own files.
const loaded = new WeakMap<FontFileReader, Map<string, Promise<string>>>();

function load(font: WideFontFile, read: FontFileReader): Promise<string> {
  let files = loaded.get(read);
  if (!files) loaded.set(read, (files = new Map()));
  let data = files.get(font.file);
  if (!data) {
    data = Promise.resolve(read(font)).then((bytes) => bytesToBase64(new Uint8Array(bytes)));
    // A failed read is tried again with the next document.
    data.catch(() => files.delete(font.file));
    files.set(font.file, data);
  }
  return data;
}

/** The regular and bold faces of the families; rejects when a file cannot be read. */
export async function loadWideFonts(
  families: PdfFont[],
  read: FontFileReader = fetchFontFile,
): Promise<WideFont[]> {
  const files = WIDE_FONT_FILES.filter((f) => families.includes(f.family));
  return Promise.all(files.map(async (f) => ({ ...f, data: await load(f, read) })));
}
