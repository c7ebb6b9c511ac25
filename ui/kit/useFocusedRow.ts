// Which drawn row of a windowed list holds the focus, so that the list keeps
// drawing it while it is scrolled away (rowsToDraw).
import { useCallback, useRef, type FocusEvent } from 'react';

/** Rows carry their place in `data-index`; the handlers go on the list's element. */
export function useFocusedRow() {
  const focusedRow = useRef<number | null>(null);
  const onFocus = useCallback((event: FocusEvent<HTMLElement>) => {
    const row = (event.target as HTMLElement).closest<HTMLElement>('[data-index]');
    focusedRow.current = row ? Number(row.dataset.index) : null;
  }, []);
  const onBlur = useCallback((event: FocusEvent<HTMLElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) focusedRow.current = null;
  }, []);
  return { focusedRow, onFocus, onBlur };
}
