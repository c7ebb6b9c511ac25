// Draws one quote or invoice through its template onto A4 pages, in one pass
// from the top of the first page down with a running cursor.
import { fillPlaceholders, buildPlaceholderContext } from '../placeholders';
import type { RenderClient, RenderCompany, RenderDocument, RenderTemplate } from '../renderInput';
import { resolveDocumentTemplate, type ResolvedBlock } from '../resolveConfig';
import { drawClient, drawFooter, drawSeparator, drawText } from './blocks';
import { bodyStyle, type Drawing, pdfFont, style } from './drawing';
import {
  BOTTOM_LIMIT,
  LEFT,
  MARGIN,
  PAGE_BREAK_Y,
  PAGE_HEIGHT,
  PT_TO_MM,
  TEXT_WIDTH,
  backgroundBox,
} from './geometry';
import { drawHeader } from './header';
import { drawLines, drawTotals } from './linesTable';
import { measuringWriter } from './measuringWriter';
import type { PdfWriter } from './writer';

export interface PdfInput {
  doc: RenderDocument;
  client: RenderClient;
  company: RenderCompany;
  template: RenderTemplate;
}

const LEGAL_GREY = { r: 150, g: 150, b: 150 };
const LEGAL_SIZE = 7;

function isRepeated(block: ResolvedBlock): boolean {
  return block.type === 'text' && block.repeat && block.positioning === 'absolute';
}

function drawBackground(d: Drawing): void {
  const { image, mode, opacity } = d.config.design.background;
  if (!image) return;
  d.w.setOpacity(opacity > 0 ? opacity : 0.1);
  try {
    const box = backgroundBox(mode, d.w.imageSize(image));
    d.w.image(image, box.x, box.y, box.width, box.height);
  } catch {
    // An image the writer cannot place is left out.
  } finally {
    d.w.setOpacity(1);
  }
}

/** Background, then the repeated text blocks, on every page. */
function startPage(d: Drawing): void {
  drawBackground(d);
  for (const block of d.config.layout) if (isRepeated(block)) drawText(d, block);
}

function drawBlock(d: Drawing, block: ResolvedBlock): void {
  bodyStyle(d);
  switch (block.type) {
    case 'header':
      return drawHeader(d);
    case 'client':
      return drawClient(d);
    case 'lines':
      return drawLines(d);
    case 'totals':
      return drawTotals(d);
    case 'footer':
      return drawFooter(d);
    case 'text':
      return drawText(d, block);
    case 'separator':
      return drawSeparator(d, block);
    case 'pagebreak':
      return d.newPage();
  }
}

/**
 * The lowest point a block would write to, found by drawing it on a writer
 * that only measures. Its new pages are not taken, so a block longer than a
 * page measures its whole length.
 */
function lowestPoint(d: Drawing, block: ResolvedBlock): number {
  const measuring = measuringWriter(d.w);
  drawBlock({ ...d, w: measuring, newPage: () => {} }, block);
  return measuring.lowest();
}

/**
 * A block that would run below the bottom moves whole to a new page, unless
 * it is longer than a page: it then starts where it is and continues. The
 * lines table breaks between its rows by itself.
 */
function movesToNewPage(d: Drawing, block: ResolvedBlock): boolean {
  if (d.y > PAGE_BREAK_Y) return true;
  if (d.y <= MARGIN || block.type === 'lines') return false;
  const lowest = lowestPoint(d, block);
  return lowest > d.bottom && lowest - d.y <= d.bottom - MARGIN;
}

/** The legal terms as they are written at the foot of the last page. */
function legalLines(d: Drawing): string[] {
  const legal = d.company.legalTerms;
  if (typeof legal !== 'string' || legal === '' || !d.config.footer.showLegalTerms) return [];
  style(d, 'normal', LEGAL_SIZE, LEGAL_GREY);
  return d.w.splitText(fillPlaceholders(legal, d.context), TEXT_WIDTH);
}

function legalBaseline(lines: string[]): number {
  return PAGE_HEIGHT - 15 - 3 * lines.length;
}

/** Flowing text keeps clear of the legal terms (their letters' height and a gap), on every page. */
function flowBottom(lines: string[]): number {
  if (lines.length === 0) return BOTTOM_LIMIT;
  const clear = legalBaseline(lines) - LEGAL_SIZE * PT_TO_MM - 3;
  return Math.max(PAGE_HEIGHT / 2, Math.min(BOTTOM_LIMIT, clear));
}

export function renderDocumentPdf(w: PdfWriter, input: PdfInput): void {
  const { doc, template } = input;
  const client = input.client ?? {};
  const company = input.company ?? {};
  const { kind, config } = resolveDocumentTemplate(template);
  const d: Drawing = {
    w,
    config,
    kind,
    doc,
    client,
    company,
    context: buildPlaceholderContext(doc, client, company),
    base: config.design.fontSizeBase,
    font: pdfFont(config.design.font),
    y: MARGIN,
    bottom: BOTTOM_LIMIT,
    newPage() {
      w.addPage();
      startPage(d);
      d.y = MARGIN;
    },
  };

  const legal = legalLines(d);
  d.bottom = flowBottom(legal);
  bodyStyle(d);
  startPage(d);
  for (const block of config.layout) {
    if (isRepeated(block)) continue;
    if (block.positioning === 'absolute') {
      if (block.type === 'text') drawBlock(d, block);
      continue;
    }
    if (block.type !== 'pagebreak' && movesToNewPage(d, block)) d.newPage();
    drawBlock(d, block);
  }

  if (legal.length > 0) {
    style(d, 'normal', LEGAL_SIZE, LEGAL_GREY);
    w.text(legal, LEFT, legalBaseline(legal), 'left');
  }
}
