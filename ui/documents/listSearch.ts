// The documents list's search: by number, client name or total.
import type { Document } from './types';

export interface ListRow {
  doc: Document;
  clientName: string | undefined;
  /** number, client name and total, lower case, joined by a character no one types. */
  haystack: string;
}

/** The grand total as a plain decimal number, shortest form: 121.5, 100. */
function plainTotal(value: unknown): string {
  return typeof value === 'number' ? String(value) : '';
}

export function buildRows(docs: readonly Document[], clientNames: ReadonlyMap<string, string>): ListRow[] {
  return docs.map((doc) => {
    const clientName = typeof doc.contactId === 'string' ? clientNames.get(doc.contactId) : undefined;
    const haystack = [String(doc.number ?? ''), clientName ?? '', plainTotal(doc.grandTotal)]
      .join('\u0001')
      .toLowerCase();
    return { doc, clientName, haystack };
  });
}

export function filterRows(rows: readonly ListRow[], search: string): readonly ListRow[] {
  const wanted = search.toLowerCase();
  if (wanted === '') return rows;
  return rows.filter((row) => row.haystack.includes(wanted));
}
