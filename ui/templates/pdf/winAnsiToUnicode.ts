// jsPDF writes its standard fonts with WinAnsi encoding and no ToUnicode
// map, so text taken out of the PDF (copy, search, extraction) loses what
// WinAnsi names only by glyph: the no-break space of "919,36 €" comes out
// as a plain space. This adds a ToUnicode map (cp1252 to Unicode) to every
// standard font the document uses; the look of the page does not change.
// It writes the font objects itself through jsPDF's internal events, which
// are no part of jsPDF's published interface: package.json keeps jsPDF to
// the minor version this was tested with (~4.2).
import type { jsPDF } from 'jspdf';
import { CP1252_HIGH } from './winAnsi';

const hex = (n: number, digits: number) => n.toString(16).toUpperCase().padStart(digits, '0');

function buildCmap(): string {
  const pairs: string[] = [];
  for (let code = 0x20; code <= 0xff; code++) {
    const unicode = code >= 0x7f && code < 0xa0 ? CP1252_HIGH[code] : code;
    if (unicode !== undefined) pairs.push(`<${hex(code, 2)}> <${hex(unicode, 4)}>`);
  }
  let body = '';
  for (let i = 0; i < pairs.length; i += 100) {
    const chunk = pairs.slice(i, i + 100);
    body += `${chunk.length} beginbfchar\n${chunk.join('\n')}\nendbfchar\n`;
  }
  return [
    '/CIDInit /ProcSet findresource begin',
    '12 dict begin',
    'begincmap',
    '/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def',
    '/CMapName /Adobe-Identity-UCS def',
    '/CMapType 2 def',
    '1 begincodespacerange',
    '<00> <FF>',
    'endcodespacerange',
    body + 'endcmap',
    'CMapName currentdict /CMap defineresource pop',
    'end',
    'end',
  ].join('\n');
}

const CMAP = buildCmap();

interface FontEntry {
  postScriptName: string;
  encoding?: string;
  isStandardFont?: boolean;
  isAlreadyPutted?: boolean;
  objectNumber?: number;
}

interface PutFontEvent {
  font: FontEntry;
  out(line: string): void;
  newObject(): number;
  putStream(options: { data: string; addLength1?: boolean; objectId?: number }): void;
}

interface Events {
  subscribe(topic: string, callback: (event: PutFontEvent) => void): void;
}

export function addWinAnsiToUnicode(pdf: jsPDF): void {
  const events = (pdf.internal as unknown as { events: Events }).events;
  let cmapObject: number | undefined;
  const written: FontEntry[] = [];
  // Each output of the document writes its objects anew.
  events.subscribe('buildDocument', () => {
    cmapObject = undefined;
    for (const font of written.splice(0)) font.isAlreadyPutted = false;
  });
  events.subscribe('putFont', ({ font, out, newObject, putStream }) => {
    if (font.isAlreadyPutted || !font.isStandardFont || font.encoding !== 'WinAnsiEncoding') return;
    if (cmapObject === undefined) {
      cmapObject = newObject();
      putStream({ data: CMAP, addLength1: true, objectId: cmapObject });
      out('endobj');
    }
    font.objectNumber = newObject();
    out('<<');
    out('/Type /Font');
    out('/BaseFont /' + font.postScriptName);
    out('/Subtype /Type1');
    out('/Encoding /WinAnsiEncoding');
    out(`/ToUnicode ${cmapObject} 0 R`);
    out('/FirstChar 32');
    out('/LastChar 255');
    out('>>');
    out('endobj');
    font.isAlreadyPutted = true;
    written.push(font);
  });
}
