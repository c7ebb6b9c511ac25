// The few drawing operations the PDF renderer needs, in millimetres on an
// A4 portrait page (x from the left edge, y from the top, text at its
// baseline). The real writer wraps jsPDF (jsPdfWriter.ts); tests record calls.
import type { Rgb } from '../colors';

export type PdfFont = 'helvetica' | 'times' | 'courier';
export type PdfWeight = 'normal' | 'bold';
export type PdfAlign = 'left' | 'center' | 'right';

export interface PdfWriter {
  setFont(family: PdfFont, weight: PdfWeight): void;
  setFontSize(points: number): void;
  setTextColor(colour: Rgb): void;
  setFillColor(colour: Rgb): void;
  setDrawColor(colour: Rgb): void;
  setLineWidth(width: number): void;
  /** Several lines are written one under the other at the writer's line pitch. */
  text(text: string | string[], x: number, y: number, align: PdfAlign): void;
  /** Lines no wider than the width at the current font and size. */
  splitText(text: string, width: number): string[];
  line(x1: number, y1: number, x2: number, y2: number): void;
  fillRect(x: number, y: number, width: number, height: number): void;
  /** Pixel size of a data-URL image, or null when it cannot be read. */
  imageSize(dataUrl: string): { width: number; height: number } | null;
  /** Places a data-URL image stretched into the box; throws when it cannot. */
  image(dataUrl: string, x: number, y: number, width: number, height: number): void;
  setOpacity(opacity: number): void;
  addPage(): void;
}

/** The finished document of a real writer. */
export interface PdfOutput {
  /** Makes the viewer start printing when it opens the file. */
  autoPrint(): void;
  bytes(): Uint8Array;
}
