// Writes the lines of one text from the cursor down, continuing on new pages
// at line boundaries when they do not all fit above the bottom of the page.
import { type Drawing } from './drawing';
import { LINE_PITCH, MARGIN, PT_TO_MM } from './geometry';
import type { PdfAlign } from './writer';

export interface Flow {
  x: number;
  align: PdfAlign;
  /** Font size in points: the writer sets the lines this far apart. */
  size: number;
  /** How far the cursor moves for each line written. */
  advance: number;
  /** Sets the text's style again after a new page (repeated blocks change it). */
  restyle(): void;
}

/** How many of the lines, written from the cursor, keep their baselines above the bottom. */
function linesThatFit(d: Drawing, size: number): number {
  const pitch = size * LINE_PITCH * PT_TO_MM;
  return Math.floor((d.bottom - d.y) / pitch) + 1;
}

export function flowLines(d: Drawing, lines: string[], flow: Flow): void {
  let rest = lines;
  while (rest.length > 0) {
    let fit = linesThatFit(d, flow.size);
    if (fit < 1 && d.y > MARGIN) {
      d.newPage();
      flow.restyle();
      fit = linesThatFit(d, flow.size);
    }
    // At least one line per page, so a page too short for any still ends.
    const chunk = rest.slice(0, Math.max(1, fit));
    rest = rest.slice(chunk.length);
    d.w.text(chunk, flow.x, d.y, flow.align);
    if (rest.length > 0) {
      d.newPage();
      flow.restyle();
    } else d.y += chunk.length * flow.advance;
  }
}
