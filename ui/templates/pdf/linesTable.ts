// The lines table and the totals box.
import { toAmount } from '../../kit/formats';
import { lineNet, plainNumber, textOf } from '../formats';
import type { ColumnsGroup } from '../types';
import type { RenderLine } from '../renderInput';
import { bodyStyle, type Drawing, money, primary, style } from './drawing';
import { LEFT, MARGIN, PAGE_BREAK_Y, RIGHT, TEXT_WIDTH } from './geometry';
import type { PdfAlign } from './writer';

const HEAD_FILL = { r: 245, g: 245, b: 245 };
const BREAKDOWN_GREY = { r: 100, g: 100, b: 100 };
const TOTALS_LABEL_X = 120;
/** Height of one description line in a row. */
const ROW_LINE = 5;

type ColumnKey = 'description' | keyof ColumnsGroup;

export interface TableColumn {
  key: ColumnKey;
  heading: string;
  x: number;
  width: number;
  align: PdfAlign;
}

const OPTIONAL_COLUMNS: Array<{ key: keyof ColumnsGroup; heading: string; width: number }> = [
  { key: 'quantity', heading: 'Cant.', width: 15 },
  { key: 'unit', heading: 'Ud.', width: 15 },
  { key: 'price', heading: 'Precio', width: 25 },
  { key: 'discount', heading: 'Desc.%', width: 15 },
  { key: 'vat', heading: 'IVA%', width: 15 },
  { key: 'total', heading: 'Total', width: 25 },
];

/** The columns drawn, from x 20: the description takes what the others leave of the 170. */
export function tableColumns(flags: ColumnsGroup): TableColumn[] {
  const shown = OPTIONAL_COLUMNS.filter((c) => flags[c.key]);
  const descriptionWidth = TEXT_WIDTH - shown.reduce((sum, c) => sum + c.width, 0);
  const columns: TableColumn[] = [];
  let x = LEFT;
  for (const c of [
    { key: 'description' as const, heading: 'Descripción', width: descriptionWidth },
    ...shown,
  ]) {
    columns.push({ ...c, x, align: c.key === 'description' ? 'left' : 'right' });
    x += c.width;
  }
  return columns;
}

/** Left-aligned text begins 2 after the column's left edge, right-aligned ends 2 before its right edge. */
function cellX(column: TableColumn): number {
  return column.align === 'left' ? column.x + 2 : column.x + column.width - 2;
}

function cellText(d: Drawing, key: ColumnKey, line: RenderLine, net: number): string {
  switch (key) {
    case 'quantity':
      return plainNumber(line.quantity);
    case 'unit':
      return textOf(line.unit);
    case 'price':
      return money(d, line.price);
    case 'discount':
      return toAmount(line.discountPct) ? `${plainNumber(line.discountPct)}%` : '-';
    case 'vat':
      return `${plainNumber(line.vatPct)}%`;
    case 'total':
      return money(d, net);
    default:
      return '';
  }
}

function documentLines(d: Drawing): RenderLine[] {
  return Array.isArray(d.doc.lines) ? d.doc.lines.filter((l) => l && typeof l === 'object') : [];
}

export function drawLines(d: Drawing): void {
  const columns = tableColumns(d.config.columns);
  const description = columns[0];

  d.w.setFillColor(HEAD_FILL);
  d.w.fillRect(LEFT, d.y - 6, TEXT_WIDTH, 8);
  style(d, 'bold', d.base);
  for (const c of columns) d.w.text(c.heading, cellX(c), d.y - 1, c.align);
  d.y += 4;
  bodyStyle(d);

  const rowsEnd = Math.min(PAGE_BREAK_Y, d.bottom);
  for (const line of documentLines(d)) {
    const net = lineNet(line);
    let rest = d.w.splitText(textOf(line.description), description.width - 4);
    let cells = true;
    // A row taller than the room on the page goes to the next page; one taller
    // than a whole page is cut between its description lines and continues there.
    while (rest.length > 0) {
      const rowHeight = Math.max(6, ROW_LINE * rest.length);
      let fit = rest.length;
      if (d.y + rowHeight > rowsEnd) {
        const room = Math.floor((rowsEnd - d.y) / ROW_LINE);
        const pageRoom = Math.floor((rowsEnd - MARGIN) / ROW_LINE);
        if (rest.length > pageRoom && room >= 1) fit = room;
        else if (d.y > MARGIN) {
          d.newPage();
          bodyStyle(d);
          continue;
        } else fit = Math.max(1, Math.min(rest.length, pageRoom));
      }
      const part = rest.slice(0, fit);
      rest = rest.slice(fit);
      d.w.text(part, cellX(description), d.y, 'left');
      if (cells)
        for (const c of columns.slice(1)) d.w.text(cellText(d, c.key, line, net), cellX(c), d.y, c.align);
      cells = false;
      if (rest.length > 0) {
        d.newPage();
        bodyStyle(d);
      } else d.y += Math.max(6, ROW_LINE * part.length) + 2;
    }
  }
  d.y += 5;
}

/** Line nets summed per VAT rate, highest rate first. */
export function vatBases(lines: RenderLine[]): Array<{ rate: number; base: number }> {
  const bases = new Map<number, number>();
  for (const line of lines) {
    const rate = toAmount(line.vatPct);
    bases.set(rate, (bases.get(rate) ?? 0) + lineNet(line));
  }
  return [...bases].map(([rate, base]) => ({ rate, base })).sort((a, b) => b.rate - a.rate);
}

function totalsLine(d: Drawing, label: string, amount: string): void {
  d.w.text(label, TOTALS_LABEL_X, d.y, 'left');
  d.w.text(amount, RIGHT, d.y, 'right');
}

export function drawTotals(d: Drawing): void {
  const { totals } = d.config;
  const lines = documentLines(d);
  if (totals.showVatBreakdown && lines.length > 0) {
    style(d, 'normal', d.base - 2, BREAKDOWN_GREY);
    d.w.text('Desglose Impuestos', RIGHT, d.y, 'right');
    d.y += 4;
    for (const { rate, base } of vatBases(lines)) {
      const vat = money(d, (base * rate) / 100);
      d.w.text(`${plainNumber(rate)}% IVA sobre ${money(d, base)}: ${vat}`, RIGHT, d.y, 'right');
      d.y += 4;
    }
    d.y += 2;
  }
  bodyStyle(d);
  if (totals.showSubtotal) {
    totalsLine(d, totals.labels.subtotal, money(d, d.doc.baseTotal));
    d.y += 5;
  }
  totalsLine(d, totals.labels.vat, money(d, d.doc.vatTotal));
  d.y += 5;
  if (toAmount(d.doc.retentionTotal) > 0) {
    totalsLine(d, 'Retención IRPF (-)', money(d, d.doc.retentionTotal));
    d.y += 5;
  }
  if (totals.showTotal) {
    d.y += 2;
    style(d, 'bold', d.base + 2, primary(d));
    totalsLine(d, totals.labels.total, money(d, d.doc.grandTotal));
  }
  d.y += 15;
}
