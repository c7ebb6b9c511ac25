// A grid of cards that draws only the rows in and near the scrolled view, so
// a list of thousands shows at once and a search redraws a handful of cards.
// The scroll height is the whole list's, so the scroll bar, the wheel and
// the keys reach every card; the row holding the focus stays drawn while it
// is scrolled away; each card is a list item that tells its place in the list.
import { memo, useLayoutEffect, useRef, useState, type ReactElement, type ReactNode } from 'react';
import { defaultRangeExtractor, useVirtualizer, type Range } from '@tanstack/react-virtual';
import { cx } from './classNames';
import { columnCount, pixels, rowCount, rowSpan, rowsToDraw } from './gridRows';
import { offsetInBox, scrollingBox } from './scrollingBox';
import { useFocusedRow } from './useFocusedRow';
import './WindowedGrid.css';

export interface WindowedGridProps<T> {
  items: readonly T[];
  renderItem: (item: T) => ReactNode;
  /** The list's accessible name. */
  label: string;
  /** Sets `--kit-columns` (columns by window width) and the gap. */
  className?: string;
  /** A row's height in pixels until it has been drawn and measured. */
  estimatedRowHeight?: number;
  /** True while `items` is only the list's first part: the list's length is then not known yet. */
  partial?: boolean;
}

interface GridLayout {
  columns: number;
  gap: number;
  /** Where the list starts inside its scrolling box, in pixels from the box's top. */
  offset: number;
}

function readLayout(list: HTMLElement, box: HTMLElement | null): GridLayout {
  const style = getComputedStyle(list);
  return {
    columns: columnCount(style.getPropertyValue('--kit-columns')),
    gap: pixels(style.rowGap),
    offset: offsetInBox(list, box),
  };
}

const sameLayout = (a: GridLayout, b: GridLayout) =>
  a.columns === b.columns && a.gap === b.gap && a.offset === b.offset;

/** The columns, gap and offset the style gives, read again whenever the list or its box changes width. */
function useGridLayout() {
  const listRef = useRef<HTMLDivElement | null>(null);
  const boxRef = useRef<HTMLElement | null>(null);
  // Null until read: the grid's first render draws no rows, so no card is
  // built for a guessed column count and then built again.
  const [layout, setLayout] = useState<GridLayout | null>(null);

  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return undefined;
    boxRef.current = scrollingBox(list);
    const update = () => {
      const next = readLayout(list, boxRef.current);
      setLayout((current) => (current && sameLayout(current, next) ? current : next));
    };
    update();
    let width = list.clientWidth;
    const observer = new ResizeObserver(() => {
      if (list.clientWidth === width) return;
      width = list.clientWidth;
      update();
    });
    observer.observe(list);
    window.addEventListener('resize', update);
    return () => {
      observer.disconnect();
      window.removeEventListener('resize', update);
    };
  }, []);

  return { listRef, boxRef, layout };
}

function WindowedGridView<T>({
  items,
  renderItem,
  label,
  className,
  estimatedRowHeight = 200,
  partial = false,
}: WindowedGridProps<T>) {
  const { listRef, boxRef, layout } = useGridLayout();
  const { columns, gap, offset } = layout ?? { columns: 1, gap: 0, offset: 0 };
  const rows = layout ? rowCount(items.length, columns) : 0;
  const { focusedRow, onFocus, onBlur } = useFocusedRow();

  const virtualizer = useVirtualizer<HTMLElement, HTMLDivElement>({
    count: rows,
    getScrollElement: () => boxRef.current,
    estimateSize: () => estimatedRowHeight,
    overscan: 2,
    gap,
    scrollMargin: offset,
    // Rows and their cells are kept by place: a new search or a changed list
    // gives the drawn cards other records instead of building new cards (so a
    // card must keep no state of its own), and a row that changes height is
    // measured again.
    getItemKey: (row) => `${columns}:${row}`,
    rangeExtractor: (range: Range) => rowsToDraw(defaultRangeExtractor(range), focusedRow.current, rows),
  });

  return (
    <div
      ref={listRef}
      role="list"
      aria-label={label}
      className={cx('kit-grid', className)}
      style={{ height: virtualizer.getTotalSize() }}
      onFocus={onFocus}
      onBlur={onBlur}
    >
      {virtualizer.getVirtualItems().map((row) => {
        const { start, end } = rowSpan(row.index, columns, items.length);
        return (
          <div
            key={row.key}
            ref={virtualizer.measureElement}
            data-index={row.index}
            role="none"
            className="kit-grid__row"
            style={{ top: row.start - offset }}
          >
            {items.slice(start, end).map((item, i) => (
              <div
                key={i}
                role="listitem"
                aria-setsize={partial ? -1 : items.length}
                aria-posinset={start + i + 1}
                className="kit-grid__cell"
              >
                {renderItem(item)}
              </div>
            ))}
          </div>
        );
      })}
    </div>
  );
}

/** Redraws only when its items, its functions or its texts change, not with every render of the page. */
export const WindowedGrid = memo(WindowedGridView) as <T>(props: WindowedGridProps<T>) => ReactElement;
