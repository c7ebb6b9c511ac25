// Draws one quote or invoice through its template onto A4 pages, in one pass
// from the top of the first page down with a running cursor.
import { fillPlaceholders, buildPlaceholderContext } from '../placeholders';
import type { RenderClient, RenderCompany, RenderDocument, RenderTemplate } from '../renderInput';
import { resolveTemplateConfig, type ResolvedBlock } from '../resolveConfig';
import { drawClient, drawFooter, drawSeparator, drawText } from './blocks';
import { bodyStyle, type Drawing, pdfFont, style } from './drawing';
import { BOTTOM_LIMIT, LEFT, MARGIN, PAGE_BREAK_Y, PAGE_HEIGHT, TEXT_WIDTH, backgroundBox } from './geometry';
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
 * that only measures. The lines table breaks by itself and is not measured.
 */
function lowestPoint(d: Drawing, block: ResolvedBlock): number {
  const measuring = measuringWriter(d.w);
  drawBlock({ ...d, w: measuring, newPage: () => {} }, block);
  return measuring.lowest();
}

export function renderDocumentPdf(w: PdfWriter, input: PdfInput): void {
  const { doc, template } = input;
  const client = input.client ?? {};
  const company = input.company ?? {};
  const kind = typeof template.type === 'string' ? template.type : '';
  const config = resolveTemplateConfig(template.config, kind);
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
    newPage() {
      w.addPage();
      startPage(d);
      d.y = MARGIN;
    },
  };

  bodyStyle(d);
  startPage(d);
  for (const block of config.layout) {
    if (isRepeated(block)) continue;
    if (block.positioning === 'absolute') {
      if (block.type === 'text') drawBlock(d, block);
      continue;
    }
    if (block.type !== 'pagebreak') {
      const pastBreakLine = d.y > PAGE_BREAK_Y;
      // Anything but the lines table moves whole to a new page rather than run off the bottom.
      const runsOff =
        !pastBreakLine && d.y > MARGIN && block.type !== 'lines' && lowestPoint(d, block) > BOTTOM_LIMIT;
      if (pastBreakLine || runsOff) d.newPage();
    }
    drawBlock(d, block);
  }

  const legal = company.legalTerms;
  if (typeof legal === 'string' && legal !== '' && config.footer.showLegalTerms) {
    style(d, 'normal', 7, LEGAL_GREY);
    const lines = w.splitText(fillPlaceholders(legal, d.context), TEXT_WIDTH);
    w.text(lines, LEFT, PAGE_HEIGHT - 15 - 3 * lines.length, 'left');
  }
}
