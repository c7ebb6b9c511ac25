// The documents list's live read. A list of thousands takes a while to read
// and parse, so the first read asks only for the newest rows the table draws
// first and the whole list follows behind it; a change to invoices or quotes
// reads the whole list again.
import { useListQuery } from '../data/useQuery';
import { documentService } from './documentService';
import { PAGE_ROWS } from './DocumentsTable';
import type { Document, DocumentKind } from './types';

/** The rows read first: the table's first drawn page. */
export const FIRST_PAGE = PAGE_ROWS;

const TABLES = ['invoices', 'quotes'];

export interface DocumentList {
  /** The documents in the list's order; undefined before the first answer. */
  docs: Document[] | undefined;
  /** False while `docs` holds only the newest FIRST_PAGE documents. */
  complete: boolean;
}

export function useDocumentList(kind: DocumentKind): DocumentList {
  const service = documentService(kind);
  const { value, complete } = useListQuery(
    (limit?: number) => service.all<Document>(limit),
    [kind],
    TABLES,
    FIRST_PAGE,
  );
  return { docs: value, complete };
}
