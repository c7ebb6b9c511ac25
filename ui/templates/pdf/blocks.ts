// The client, footer, text and separator blocks.
import { BLACK, type Rgb } from '../colors';
import { companyText } from '../companyInfo';
import { textOf } from '../formats';
import type { ResolvedBlock } from '../resolveConfig';
import { type Drawing, fill, primary, secondary, style } from './drawing';
import { flowLines } from './flowLines';
import { CENTRE, LEFT, LINE_PITCH, MARGIN, PT_TO_MM, RIGHT, TEXT_WIDTH } from './geometry';
import type { PdfAlign } from './writer';

const RULE_GREY: Rgb = { r: 200, g: 200, b: 200 };
const SIGNATURE_LEFT = 140;

function joined(values: unknown[], separator: string): string {
  return values
    .map(textOf)
    .filter((v) => v !== '')
    .join(separator);
}

export function drawClient(d: Drawing): void {
  const { client } = d;
  const group = d.config.client;
  const B = d.base;
  style(d, 'bold', B, secondary(d));
  d.w.text(group.label, LEFT, d.y, 'left');
  d.y += 5;
  style(d, 'bold', B);
  d.w.text(textOf(client.name), LEFT, d.y, 'left');
  d.y += 5;
  style(d, 'normal', B);
  if (group.showVat) {
    d.w.text(textOf(client.nif), LEFT, d.y, 'left');
    d.y += 5;
  }
  if (group.showAddress) {
    d.w.text(textOf(client.address), LEFT, d.y, 'left');
    d.y += 5;
    d.w.text(joined([client.zip, client.city], ' '), LEFT, d.y, 'left');
    d.y += 5;
    const region = joined([client.province, client.country], ' ');
    if (region) {
      d.w.text(region, LEFT, d.y, 'left');
      d.y += 5;
    }
  }
  d.y += 10;
}

/**
 * Writes a filled, split paragraph at the left margin in the footer's normal
 * style, continuing on the next page when it is longer than the page; the
 * cursor moves 4 per line and 8 more.
 */
function paragraph(d: Drawing, text: string, size: number): void {
  const lines = d.w.splitText(text, TEXT_WIDTH);
  flowLines(d, lines, { x: LEFT, align: 'left', size, advance: 4, restyle: () => style(d, 'normal', size) });
  d.y += 8;
}

export function drawFooter(d: Drawing): void {
  const { footer } = d.config;
  const size = d.base - 1;
  const iban = companyText(d.company, 'iban');
  style(d, 'normal', size);
  if (footer.showBankDetails && iban) {
    style(d, 'bold', size);
    d.w.text('Datos de Pago:', LEFT, d.y, 'left');
    d.y += 4;
    style(d, 'normal', size);
    d.w.text(`${companyText(d.company, 'bankName') || 'Banco'} - IBAN: ${iban}`, LEFT, d.y, 'left');
    const swift = companyText(d.company, 'swift');
    if (swift) {
      d.y += 4;
      d.w.text(`SWIFT/BIC: ${swift}`, LEFT, d.y, 'left');
    }
    d.y += 8;
  }
  const notes = textOf(d.doc.notes);
  if (notes) {
    style(d, 'bold', size);
    d.w.text('Notas / Términos:', LEFT, d.y, 'left');
    d.y += 4;
    style(d, 'normal', size);
    paragraph(d, fill(d, notes), size);
  }
  if (footer.terms) paragraph(d, fill(d, footer.terms), size);

  // The thanks line (left) and the signature (right) share one height and
  // stay together above the bottom of the page; the thanks line wraps before
  // the signature instead of running under it.
  const width = footer.showSignature ? SIGNATURE_LEFT - LEFT - 5 : TEXT_WIDTH;
  const thanks = footer.thanksMessage ? d.w.splitText(fill(d, footer.thanksMessage), width) : [];
  const lowestBaseline = Math.max(
    thanks.length > 0 ? d.y + (thanks.length - 1) * size * LINE_PITCH * PT_TO_MM : -Infinity,
    footer.showSignature ? d.y + 4 : -Infinity,
  );
  if (lowestBaseline > d.bottom && d.y > MARGIN) {
    d.newPage();
    style(d, 'normal', size);
  }
  let bottom = d.y;
  if (thanks.length > 0) {
    d.w.text(thanks, LEFT, d.y, 'left');
    bottom = Math.max(bottom, d.y + 4 * thanks.length);
  }
  if (footer.showSignature) {
    d.w.setDrawColor(BLACK);
    d.w.setLineWidth(0.2);
    d.w.line(SIGNATURE_LEFT, d.y, RIGHT, d.y);
    style(d, 'normal', 8);
    d.w.text('Firma y Sello', (SIGNATURE_LEFT + RIGHT) / 2, d.y + 4, 'center');
    bottom = Math.max(bottom, d.y + 8);
  }
  // A block placed after the footer starts below it.
  d.y = bottom === d.y ? d.y : bottom + 6;
}

function textSize(d: Drawing, fontSize: string | undefined): number {
  if (fontSize === 'xl') return d.base + 6;
  if (fontSize === 'lg') return d.base + 4;
  if (fontSize === 'sm') return d.base - 2;
  return d.base;
}

function textColour(d: Drawing, colour: string | undefined): Rgb {
  if (colour === 'primary') return primary(d);
  if (colour === 'secondary') return secondary(d);
  return BLACK;
}

function textAlign(align: string | undefined): PdfAlign {
  return align === 'center' || align === 'right' ? align : 'left';
}

/**
 * A text block: in the flow at the cursor across the text width, or, when
 * absolute, at its coordinates (first baseline at y) without moving the cursor.
 */
export function drawText(d: Drawing, block: ResolvedBlock): void {
  if (!block.content) return;
  const text = fill(d, block.content);
  const { styles } = block;
  const size = textSize(d, styles.fontSize);
  const align = textAlign(styles.align);
  style(d, styles.bold ? 'bold' : 'normal', size, textColour(d, styles.color));
  if (block.positioning === 'absolute' && block.coords) {
    const { x, y } = block.coords;
    const width = block.coords.w ?? 100;
    const anchor = align === 'left' ? x : align === 'center' ? x + width / 2 : x + width;
    d.w.text(d.w.splitText(text, width), anchor, y, align);
    return;
  }
  const lines = d.w.splitText(text, TEXT_WIDTH);
  const anchor = align === 'left' ? LEFT : align === 'center' ? CENTRE : RIGHT;
  const restyle = () => style(d, styles.bold ? 'bold' : 'normal', size, textColour(d, styles.color));
  flowLines(d, lines, { x: anchor, align, size, advance: size * PT_TO_MM, restyle });
  d.y += 5;
}

export function drawSeparator(d: Drawing, block: ResolvedBlock): void {
  const { height: h, line } = block.styles;
  const height = h === 'lg' ? 40 : h === 'sm' ? 10 : 20;
  if (line) {
    d.w.setLineWidth(0.1);
    d.w.setDrawColor(RULE_GREY);
    d.w.line(LEFT, d.y + height / 2, RIGHT, d.y + height / 2);
  }
  d.y += height;
}
