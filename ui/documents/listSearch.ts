// The documents list's search: by number, client name or total.
import type { ListedDocument } from './types';

export interface ListRow {
  doc: ListedDocument;
  clientName: string | undefined;
  /** Number, client name and total in lower case, made once per list so that a keystroke only compares texts. */
  searched: string;
}

export function buildRows(
  docs: readonly ListedDocument[],
  clientNames: ReadonlyMap<string, string | undefined>,
): ListRow[] {
  return docs.map((doc) => {
    const clientName = doc.contactId != null ? clientNames.get(doc.contactId) : undefined;
    // The grand total as a plain decimal number, shortest form: 121.5, 100.
    const searched = `${doc.number ?? ''}\u0001${clientName ?? ''}\u0001${doc.grandTotal ?? ''}`;
    return { doc, clientName, searched: searched.toLowerCase() };
  });
}

/** A search's answer, kept so that the next keystroke can narrow it instead of searching the whole list again. */
export interface RowSearch {
  rows: readonly ListRow[];
  /** The search text in lower case. */
  wanted: string;
  /** The rows that hold it, in the list's order. */
  kept: readonly ListRow[];
}

/**
 * The rows that hold the search. When `last` searched the same rows for a
 * text this one holds (a key typed at the end, say), only its rows can
 * match, in the same order, so a keystroke costs what the last answer showed.
 */
export function searchRows(rows: readonly ListRow[], search: string, last?: RowSearch): RowSearch {
  const wanted = search.toLowerCase();
  if (wanted === '') return { rows, wanted, kept: rows };
  const from = last && last.rows === rows && wanted.includes(last.wanted) ? last.kept : rows;
  return { rows, wanted, kept: from.filter((row) => row.searched.includes(wanted)) };
}

export function filterRows(rows: readonly ListRow[], search: string): readonly ListRow[] {
  return searchRows(rows, search).kept;
}
