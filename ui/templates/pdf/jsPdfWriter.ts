// The real PDF writer: jsPDF in millimetres on A4 portrait, in the standard
// fonts, or in embedded wide fonts for the families it is given them for.
import { jsPDF } from 'jspdf';
import type { WideFont } from './wideFonts';
import { winAnsiPrints } from './winAnsi';
import { addWinAnsiToUnicode } from './winAnsiToUnicode';
import type { PdfFont, PdfOutput, PdfWeight, PdfWriter } from './writer';

export interface JsPdfWriter extends PdfWriter, PdfOutput {
  /** The families in whose standard font some text was written that it cannot print. */
  familiesLackingLetters(): PdfFont[];
}

function imageFormat(dataUrl: string): string {
  const m = /^data:image\/([a-z0-9.+-]+)/i.exec(dataUrl);
  const type = m ? m[1].toUpperCase() : '';
  return type === 'JPG' ? 'JPEG' : type;
}

const faceKey = (family: PdfFont, weight: PdfWeight) => `${family} ${weight}`;

export function createJsPdfWriter(wideFonts: WideFont[] = []): JsPdfWriter {
  const pdf = new jsPDF({
    unit: 'mm',
    format: 'a4',
    orientation: 'portrait',
    compress: true,
    putOnlyUsedFonts: true,
  });
  addWinAnsiToUnicode(pdf);
  // Embedded as Unicode fonts: jsPDF writes only the glyphs used and a ToUnicode map.
  const wide = new Map<string, string>();
  for (const font of wideFonts) {
    const name = font.file.replace(/\.ttf$/i, '');
    pdf.addFileToVFS(font.file, font.data);
    pdf.addFont(font.file, name, font.weight, 'Identity-H');
    wide.set(faceKey(font.family, font.weight), name);
  }
  let face: { family: PdfFont; wide: boolean } = { family: 'helvetica', wide: false };
  const lacking = new Set<PdfFont>();
  return {
    setFont: (family, weight) => {
      const name = wide.get(faceKey(family, weight));
      face = { family, wide: name !== undefined };
      pdf.setFont(name ?? family, weight);
    },
    // jsPDF refuses sizes below 1 point; a tiny base size must not stop the document.
    setFontSize: (points) => pdf.setFontSize(Math.max(1, points)),
    setTextColor: ({ r, g, b }) => pdf.setTextColor(r, g, b),
    setFillColor: ({ r, g, b }) => pdf.setFillColor(r, g, b),
    setDrawColor: ({ r, g, b }) => pdf.setDrawColor(r, g, b),
    setLineWidth: (width) => pdf.setLineWidth(width),
    text: (text, x, y, align) => {
      if (!face.wide && !(Array.isArray(text) ? text : [text]).every(winAnsiPrints)) lacking.add(face.family);
      pdf.text(text, x, y, { align });
    },
    splitText: (text, width) => pdf.splitTextToSize(text, Math.max(1, width)) as string[],
    line: (x1, y1, x2, y2) => pdf.line(x1, y1, x2, y2),
    fillRect: (x, y, width, height) => pdf.rect(x, y, width, height, 'F'),
    imageSize: (dataUrl) => {
      try {
        const { width, height } = pdf.getImageProperties(dataUrl);
        return { width, height };
      } catch {
        return null;
      }
    },
    image: (dataUrl, x, y, width, height) =>
      pdf.addImage(dataUrl, imageFormat(dataUrl), x, y, width, height, undefined, 'FAST'),
    setOpacity: (opacity) => {
      try {
        pdf.setGState(pdf.GState({ opacity }));
      } catch {
        // A writer without opacity draws the image opaque.
      }
    },
    addPage: () => pdf.addPage(),
    autoPrint: () => pdf.autoPrint(),
    bytes: () => new Uint8Array(pdf.output('arraybuffer')),
    familiesLackingLetters: () => [...lacking],
  };
}
