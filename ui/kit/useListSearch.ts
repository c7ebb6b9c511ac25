import { useDeferredValue, useMemo, useState } from 'react';
import { searchAnswer, searchIndex } from './searchIndex';

/**
 * The search over a page's live list. The search keys are made once per list
 * answer and the shown records follow the typing behind it, so a keystroke
 * shows in the box at once. While `complete` is false the list holds only its
 * first part: the empty search shows that part and any other search waits for
 * the whole list (`shown` undefined).
 */
export function useListSearch<T>(
  records: readonly (T | null | undefined)[] | undefined,
  complete: boolean,
  fieldsOf: (record: T) => readonly (string | undefined)[],
) {
  const [search, setSearch] = useState('');
  const index = useMemo(() => searchIndex(records, fieldsOf), [records, fieldsOf]);
  const shownSearch = useDeferredValue(search);
  const shown = useMemo(
    () => searchAnswer(index.filter, shownSearch, complete),
    [index, shownSearch, complete],
  );
  return {
    search,
    setSearch,
    /** The records the search shows, in the list's order; undefined while it has no answer yet. */
    shown,
    /** Every record read so far. */
    all: index.all,
  };
}
