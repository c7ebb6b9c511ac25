// The documents list's search: by number, client name or total.
import type { Document } from './types';

export interface ListRow {
  doc: Document;
  clientName: string | undefined;
}

/** The grand total as a plain decimal number, shortest form: 121.5, 100. */
function plainTotal(value: unknown): string {
  return typeof value === 'number' ? String(value) : '';
}

export function buildRows(docs: readonly Document[], clientNames: ReadonlyMap<string, string>): ListRow[] {
  return docs.map((doc) => ({
    doc,
    clientName: typeof doc.contactId === 'string' ? clientNames.get(doc.contactId) : undefined,
  }));
}

// Number, client name and total in lower case, made on the first search and
// kept while the rows stay the same, so that a keystroke only compares texts.
const haystacks = new WeakMap<ListRow, string>();

function haystackOf(row: ListRow): string {
  let text = haystacks.get(row);
  if (text === undefined) {
    text = [String(row.doc.number ?? ''), row.clientName ?? '', plainTotal(row.doc.grandTotal)]
      .join('\u0001')
      .toLowerCase();
    haystacks.set(row, text);
  }
  return text;
}

export function filterRows(rows: readonly ListRow[], search: string): readonly ListRow[] {
  const wanted = search.toLowerCase();
  if (wanted === '') return rows;
  return rows.filter((row) => haystackOf(row).includes(wanted));
}
