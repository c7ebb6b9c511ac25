// The header block: logo or trade name, company lines, title, number and date.
import { BLACK, type Rgb } from '../colors';
import { companyLines, companyLogo, companyText } from '../companyInfo';
import { formatDisplayDate } from '../../kit/formats';
import { textOf } from '../formats';
import { type Drawing, primary, style } from './drawing';
import { CENTRE, LEFT, LINE_PITCH, PAGE_WIDTH, PT_TO_MM, RIGHT, TEXT_WIDTH, logoBox } from './geometry';
import type { PdfAlign } from './writer';

const WHITE: Rgb = { r: 255, g: 255, b: 255 };
const BAND_HEIGHT = 50;
/** Beside each other, the company and title columns each take half the text width less a gap. */
const COLUMN_WIDTH = TEXT_WIDTH / 2 - 5;

/**
 * Writes a text wrapped to the width with its first baseline at y, in the
 * style in force; gives how far below y its last line lies.
 */
function wrapped(
  d: Drawing,
  text: string,
  x: number,
  y: number,
  align: PdfAlign,
  width: number,
  size: number,
): number {
  const lines = d.w.splitText(text, width);
  d.w.text(lines, x, y, align);
  return (lines.length - 1) * size * LINE_PITCH * PT_TO_MM;
}

/** The company lines, each wrapped to the width, 4 apart; gives the y below them. */
function companyRows(
  d: Drawing,
  lines: string[],
  x: number,
  y: number,
  align: PdfAlign,
  width: number,
): number {
  for (const line of lines)
    for (const row of d.w.splitText(line, width)) {
      d.w.text(row, x, y, align);
      y += 4;
    }
  return y;
}

/** Places the image; false when the writer cannot (the logo is then left out). */
function placeImage(d: Drawing, url: string, x: number, y: number, width: number, height: number): boolean {
  try {
    d.w.image(url, x, y, width, height);
    return true;
  } catch {
    return false;
  }
}

export function documentTitle(d: Drawing): string {
  return d.config.header.customTitle ?? (d.kind === 'invoice' ? 'FACTURA' : 'PRESUPUESTO');
}

export function drawHeader(d: Drawing): void {
  const { design, header } = d.config;
  const banded = design.headerStyle === 'modern' || design.headerStyle === 'bold';
  if (banded) {
    d.w.setFillColor(primary(d));
    d.w.fillRect(0, 0, PAGE_WIDTH, BAND_HEIGHT);
  }
  const ink = banded ? WHITE : BLACK;
  const logo = header.showLogo ? companyLogo(d.company) : undefined;
  const box = logoBox(design.logoSize);
  const companyName = companyText(d.company, 'companyName');
  const lines = header.showCompanyDetails ? companyLines(d.company, 'pdf') : [];
  const number = textOf(d.doc.number);
  const date = formatDisplayDate(d.doc.date);
  const B = d.base;
  let q = d.y;

  if (design.headerAlignment === 'center') {
    if (logo && placeImage(d, logo, CENTRE - box.width / 2, q, box.width, box.height)) q += box.height + 5;
    if (header.showCompanyDetails) {
      if (!header.showLogo && companyName) {
        style(d, 'bold', B + 10, ink);
        q += wrapped(d, companyName, CENTRE, q + 8, 'center', TEXT_WIDTH, B + 10) + 15;
      }
      style(d, 'normal', B - 1, ink);
      q = companyRows(d, lines, CENTRE, q, 'center', TEXT_WIDTH);
    }
    q += 10;
    style(d, 'bold', B + 14, ink);
    d.w.text(documentTitle(d), CENTRE, q, 'center');
    q += 8;
    style(d, 'normal', B, ink);
    d.w.text(`${number} | ${date}`, CENTRE, q, 'center');
    d.y = q + 15;
  } else {
    const right = design.headerAlignment === 'right';
    const companyX = right ? RIGHT : LEFT;
    const companyAlign: PdfAlign = right ? 'right' : 'left';
    const titleX = right ? LEFT : RIGHT;
    const titleAlign: PdfAlign = right ? 'left' : 'right';

    if (logo) {
      const x = right ? RIGHT - box.width : LEFT;
      if (placeImage(d, logo, x, q, box.width, box.height)) q += box.height + 5;
    } else if (!header.showLogo && companyName) {
      style(d, 'bold', B + 10, ink);
      q += wrapped(d, companyName, companyX, q + 8, companyAlign, COLUMN_WIDTH, B + 10) + 15;
    }
    style(d, 'normal', B - 1, ink);
    q = companyRows(d, lines, companyX, q, companyAlign, COLUMN_WIDTH);

    const companyBottom = q;
    q = d.y;
    style(d, 'bold', B + 14, ink);
    // The title stays on one line, as the template's author set it.
    d.w.text(documentTitle(d), titleX, q + 8, titleAlign);
    q += 12;
    if (header.slogan) {
      style(d, 'bold', B, ink);
      q += wrapped(d, header.slogan, titleX, q, titleAlign, COLUMN_WIDTH, B) + 8;
    }
    style(d, 'normal', B, ink);
    d.w.text(`Número: ${number}`, titleX, q, titleAlign);
    q += 5;
    d.w.text(`Fecha: ${date}`, titleX, q, titleAlign);
    q += 5;
    d.y = Math.max(companyBottom, q) + 15;
  }
  d.w.setTextColor(BLACK);
}
