// The state of one PDF drawing, shared by the block drawers: the writer, the
// resolved template, the records and the running cursor.
import { BLACK, rgbOf, type Rgb } from '../colors';
import { formatCurrency } from '../../kit/formats';
import { fillPlaceholders, type PlaceholderContext } from '../placeholders';
import type { RenderClient, RenderCompany, RenderDocument } from '../renderInput';
import type { ResolvedTemplateConfig } from '../resolveConfig';
import type { PdfFont, PdfWeight, PdfWriter } from './writer';

export interface Drawing {
  w: PdfWriter;
  config: ResolvedTemplateConfig;
  /** "invoice" or "quote": the title. */
  kind: string;
  doc: RenderDocument;
  client: RenderClient;
  company: RenderCompany;
  context: PlaceholderContext;
  /** Base font size B in points. */
  base: number;
  font: PdfFont;
  /** The running cursor: the y of the next thing to write. */
  y: number;
  /** The lowest baseline a flowing text may use: above the legal terms at the foot. */
  bottom: number;
  /** Starts a new page (background, repeated blocks) with the cursor at the top. */
  newPage(): void;
}

export function pdfFont(font: string): PdfFont {
  return font === 'times' || font === 'courier' ? font : 'helvetica';
}

export function money(d: Drawing, amount: unknown): string {
  return formatCurrency(amount, d.company.currency);
}

export function fill(d: Drawing, text: string | undefined): string {
  return fillPlaceholders(text, d.context);
}

export function primary(d: Drawing): Rgb {
  return rgbOf(d.config.design.primaryColor);
}

export function secondary(d: Drawing): Rgb {
  return rgbOf(d.config.design.secondaryColor);
}

/** Sets font weight, size and text colour in one go. */
export function style(d: Drawing, weight: PdfWeight, size: number, colour: Rgb = BLACK): void {
  d.w.setFont(d.font, weight);
  d.w.setFontSize(size);
  d.w.setTextColor(colour);
}

/** Every block starts from the body style: base size, normal weight, black. */
export function bodyStyle(d: Drawing): void {
  style(d, 'normal', d.base);
}
