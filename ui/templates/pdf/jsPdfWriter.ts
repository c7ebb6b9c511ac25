// The real PDF writer: jsPDF in millimetres on A4 portrait.
import { jsPDF } from 'jspdf';
import { addWinAnsiToUnicode } from './winAnsiToUnicode';
import type { PdfOutput, PdfWriter } from './writer';

function imageFormat(dataUrl: string): string {
  const m = /^data:image\/([a-z0-9.+-]+)/i.exec(dataUrl);
  const type = m ? m[1].toUpperCase() : '';
  return type === 'JPG' ? 'JPEG' : type;
}

export function createJsPdfWriter(): PdfWriter & PdfOutput {
  const pdf = new jsPDF({
    unit: 'mm',
    format: 'a4',
    orientation: 'portrait',
    compress: true,
    putOnlyUsedFonts: true,
  });
  addWinAnsiToUnicode(pdf);
  return {
    setFont: (family, weight) => pdf.setFont(family, weight),
    // jsPDF refuses sizes below 1 point; a tiny base size must not stop the document.
    setFontSize: (points) => pdf.setFontSize(Math.max(1, points)),
    setTextColor: ({ r, g, b }) => pdf.setTextColor(r, g, b),
    setFillColor: ({ r, g, b }) => pdf.setFillColor(r, g, b),
    setDrawColor: ({ r, g, b }) => pdf.setDrawColor(r, g, b),
    setLineWidth: (width) => pdf.setLineWidth(width),
    text: (text, x, y, align) => pdf.text(text, x, y, { align }),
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
  };
}
