// The documents list's live read. A list of thousands takes a while to read
// and parse, so the first read asks only for the newest rows the table draws
// first and the whole list follows behind it; a change to invoices or quotes
// reads the whole list again. A failed read is told apart from an empty
// list: its text comes with the last list read.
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
  /** The host's text when the latest read failed, else null. */
  failure: string | null;
}

export function useDocumentList(kind: DocumentKind): DocumentList {
  const service = documentService(kind);
  const { value, complete, failure } = useListQuery(
    (limit?: number) => service.allOrThrow<Document>(limit),
    [kind],
    TABLES,
    FIRST_PAGE,
  );
  return { docs: value, complete, failure };
}
