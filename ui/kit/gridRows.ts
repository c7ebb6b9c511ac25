// The arithmetic of a card grid drawn a few rows at a time: how many columns
// the style asks for, which cards make up a row, and which rows are drawn.

/**
 * How many cards a long list reads before the rest: more than a grid draws
 * at first (the rows in view and those just below) in the tallest window.
 */
export const FIRST_CARDS = 60;

/** A whole number of columns from the style's `--kit-columns`; 1 when unset or unreadable. */
export function columnCount(value: string): number {
  const columns = Number.parseInt(value.trim(), 10);
  return Number.isFinite(columns) && columns >= 1 ? columns : 1;
}

/** A length in CSS pixels ("16px"); 0 when unreadable ("normal", ""). */
export function pixels(value: string): number {
  const length = Number.parseFloat(value);
  return Number.isFinite(length) && length > 0 ? length : 0;
}

/** How many rows `count` cards fill in `columns` columns. */
export function rowCount(count: number, columns: number): number {
  return Math.ceil(count / columns);
}

/** The positions of a row's cards in the list: from `start` up to, not including, `end`. */
export function rowSpan(row: number, columns: number, count: number): { start: number; end: number } {
  const start = row * columns;
  return { start, end: Math.min(start + columns, count) };
}

/**
 * The rows to draw: those the window shows, and the row holding the focus
 * even when it has been scrolled away, so that Tab goes on from where it was
 * and a screen reader keeps its place. In list order, each once.
 */
export function rowsToDraw(windowRows: readonly number[], focusedRow: number | null, rows: number): number[] {
  if (focusedRow === null || focusedRow >= rows || windowRows.includes(focusedRow)) return [...windowRows];
  return [...windowRows, focusedRow].sort((a, b) => a - b);
}
