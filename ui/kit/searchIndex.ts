// A list's search keys, made once per list: each record's searched fields in
// lower case, so that a keystroke only compares texts.
/** The lower-cased texts a record is searched by (as the records' door reads them); a missing one counts as the empty text. */
export function searchKeys(values: readonly (string | undefined)[]): string[] {
  return values.map((value) => (value ?? '').toLowerCase());
}

const holds = (keys: readonly string[], needle: string) => keys.some((key) => key.includes(needle));

/** Whether one of the keys holds the search text, whatever the case; an empty search holds everywhere. */
export function keysHold(keys: readonly string[], search: string): boolean {
  const needle = search.toLowerCase();
  return needle === '' || holds(keys, needle);
}

export interface SearchIndex<T> {
  /** Every record of the list in its order (empty places left out). */
  readonly all: readonly T[];
  /** The records whose keys hold the search, in the list's order; an empty search answers `all` itself. */
  filter(search: string): readonly T[];
}

/** Indexes a list answer: `fieldsOf` names the fields each record is searched by. */
export function searchIndex<T>(
  records: readonly (T | null | undefined)[] | undefined,
  fieldsOf: (record: T) => readonly (string | undefined)[],
): SearchIndex<T> {
  const all = (records ?? []).filter((record): record is T => Boolean(record));
  const keys = all.map((record) => searchKeys(fieldsOf(record)));
  return {
    all,
    filter(search) {
      const needle = search.toLowerCase();
      if (needle === '') return all;
      return all.filter((_, i) => holds(keys[i], needle));
    },
  };
}

/**
 * What a search answers over a list that may hold only its first part
 * (`complete` false): the empty search is answered from that part; any other
 * search has no answer yet (undefined) until the whole list is there, so it
 * never shows too few matches or "nothing found" for a record still to come.
 * `filter` answers a search over the list as read so far.
 */
export function searchAnswer<R>(
  filter: (search: string) => R,
  search: string,
  complete: boolean,
): R | undefined {
  return complete || search === '' ? filter(search) : undefined;
}
