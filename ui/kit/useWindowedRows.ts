// A list of rows (table rows, list items) that draws only those in and near
// the scrolled view. The rows stay in the flow of their own list element,
// between a space before them and a space after them as tall as the rows not
// drawn, so a table keeps its columns and the scroll bar, the wheel and the
// keys reach every row; the row holding the focus stays drawn while it is
// scrolled away.
import { useLayoutEffect, useRef, useState } from 'react';
import { defaultRangeExtractor, useVirtualizer, type Range } from '@tanstack/react-virtual';
import { rowsToDraw } from './gridRows';
import { offsetInBox, scrollingBox } from './scrollingBox';
import { useFocusedRow } from './useFocusedRow';

export interface WindowedRowsOptions {
  /** How many rows the list holds. */
  count: number;
  /** A row's height in pixels until it has been drawn and measured. */
  estimatedRowHeight: number;
}

/** Where the list starts in its scrolling box; null until read, and no row is drawn before that. */
function useListOffset<E extends HTMLElement>() {
  const listRef = useRef<E | null>(null);
  const boxRef = useRef<HTMLElement | null>(null);
  const [offset, setOffset] = useState<number | null>(null);

  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return undefined;
    boxRef.current = scrollingBox(list);
    const update = () => setOffset(offsetInBox(list, boxRef.current));
    update();
    // What stands above the list may wrap differently when the width changes.
    const observer = new ResizeObserver(update);
    observer.observe(list.parentElement ?? list);
    window.addEventListener('resize', update);
    return () => {
      observer.disconnect();
      window.removeEventListener('resize', update);
    };
  }, []);

  return { listRef, boxRef, offset };
}

/**
 * The rows to draw, in order, with the space before each and after the last. Put
 * `listRef` and the focus handlers on the element that holds the rows, the
 * `measure` ref and `data-index` (the row's place) on each drawn row. Rows
 * are kept by place: a new search gives the drawn rows other records instead
 * of building new rows, so a row must keep no state of its own.
 */
export function useWindowedRows<E extends HTMLElement>({ count, estimatedRowHeight }: WindowedRowsOptions) {
  const { listRef, boxRef, offset } = useListOffset<E>();
  const { focusedRow, onFocus, onBlur } = useFocusedRow();
  const rows = offset === null ? 0 : count;
  const virtualizer = useVirtualizer<HTMLElement, HTMLElement>({
    count: rows,
    getScrollElement: () => boxRef.current,
    estimateSize: () => estimatedRowHeight,
    overscan: 6,
    scrollMargin: offset ?? 0,
    rangeExtractor: (range: Range) => rowsToDraw(defaultRangeExtractor(range), focusedRow.current, rows),
  });
  const margin = offset ?? 0;
  // The space before each drawn row: the rows not drawn since the previous
  // drawn row (or the list's start). Only a focused row kept far from the view
  // leaves a space between drawn rows.
  let end = 0;
  const drawn = virtualizer.getVirtualItems().map(({ index, start, end: rowEnd }) => {
    const row = { index, spaceBefore: Math.max(0, start - margin - end) };
    end = rowEnd - margin;
    return row;
  });
  return {
    listRef,
    /** The rows to draw in order: `index` is the row's place in the list. */
    rows: drawn,
    /** Pixels of the rows not drawn after the last drawn row. */
    after: Math.max(0, virtualizer.getTotalSize() - end),
    measure: virtualizer.measureElement,
    onFocus,
    onBlur,
  };
}
