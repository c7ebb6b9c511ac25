// A PDF writer for tests: draws nothing, records every text, line, rectangle
// and image with the page and the style in force, and splits text at a
// fixed 2 mm per character (10 pt) so wrapping is predictable.
import type { Rgb } from '../colors';
import type { PdfAlign, PdfFont, PdfWeight, PdfWriter } from '../pdf/writer';

export interface RecordedText {
  page: number;
  text: string;
  lines: string[];
  x: number;
  y: number;
  align: PdfAlign;
  font: PdfFont;
  weight: PdfWeight;
  size: number;
  colour: Rgb;
}

export interface RecordedShape {
  page: number;
  kind: 'line' | 'rect' | 'image';
  x: number;
  y: number;
  width: number;
  height: number;
  colour: Rgb;
  opacity: number;
  url?: string;
}

export interface RecordingWriter extends PdfWriter {
  texts: RecordedText[];
  shapes: RecordedShape[];
  pages(): number;
  /** The first text whose content starts with the given text. */
  find(start: string): RecordedText | undefined;
  /** The recorded texts' contents on one page, in drawing order. */
  textsOn(page: number): string[];
}

export function recordingWriter(
  options: { imageSize?: { width: number; height: number } | null; failImages?: boolean } = {},
): RecordingWriter {
  let page = 1;
  let font: PdfFont = 'helvetica';
  let weight: PdfWeight = 'normal';
  let size = 16;
  let textColour: Rgb = { r: 0, g: 0, b: 0 };
  let fillColour: Rgb = { r: 0, g: 0, b: 0 };
  let drawColour: Rgb = { r: 0, g: 0, b: 0 };
  let opacity = 1;
  const texts: RecordedText[] = [];
  const shapes: RecordedShape[] = [];
  return {
    texts,
    shapes,
    pages: () => page,
    find: (start) => texts.find((t) => t.text.startsWith(start)),
    textsOn: (p) => texts.filter((t) => t.page === p).map((t) => t.text),
    setFont: (f, w) => {
      font = f;
      weight = w;
    },
    setFontSize: (s) => {
      size = s;
    },
    setTextColor: (c) => {
      textColour = c;
    },
    setFillColor: (c) => {
      fillColour = c;
    },
    setDrawColor: (c) => {
      drawColour = c;
    },
    setLineWidth: () => {},
    text: (text, x, y, align) => {
      const lines = Array.isArray(text) ? text : [text];
      texts.push({
        page,
        text: lines.join('\n'),
        lines,
        x,
        y,
        align,
        font,
        weight,
        size,
        colour: textColour,
      });
    },
    splitText: (text, width) => {
      const perLine = Math.max(1, Math.floor(width / (2 * (size / 10))));
      const out: string[] = [];
      for (const paragraph of text.split('\n')) {
        let line = '';
        for (const word of paragraph.split(' ')) {
          const next = line ? `${line} ${word}` : word;
          if (next.length > perLine && line) {
            out.push(line);
            line = word;
          } else line = next;
        }
        out.push(line);
      }
      return out;
    },
    line: (x1, y1, x2, y2) => {
      shapes.push({
        page,
        kind: 'line',
        x: x1,
        y: y1,
        width: x2 - x1,
        height: y2 - y1,
        colour: drawColour,
        opacity,
      });
    },
    fillRect: (x, y, width, height) => {
      shapes.push({ page, kind: 'rect', x, y, width, height, colour: fillColour, opacity });
    },
    imageSize: () => (options.imageSize === undefined ? { width: 100, height: 50 } : options.imageSize),
    image: (url, x, y, width, height) => {
      if (options.failImages) throw new Error('unsupported image');
      shapes.push({ page, kind: 'image', x, y, width, height, colour: fillColour, opacity, url });
    },
    setOpacity: (o) => {
      opacity = o;
    },
    addPage: () => {
      page += 1;
    },
  };
}
