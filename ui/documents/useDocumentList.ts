// The documents list's live read. The list shows a few members of each
// document, so it reads only those, member by member: a list of thousands
// then weighs a small part of the whole records, and its answer is read and
// searched without holding up the typing. The first read asks only for the
// newest rows the table draws first and the whole list follows behind it; a
// change to invoices or quotes reads the whole list again. A failed read is
// told apart from an empty list: its text comes with the last list read.
import type { RecordColumns } from '../data/types';
import { useListQuery } from '../data/useQuery';
import { documentService } from './documentService';
import { PAGE_ROWS } from './DocumentsTable';
import type { DocumentKind, ListedDocument } from './types';

/** The rows read first: the table's first drawn page. */
export const FIRST_PAGE = PAGE_ROWS;

const TABLES = ['invoices', 'quotes'];

type ListedMember = keyof ListedDocument;

/** Every member a listed document needs; a member a record lacks reads null. */
const LISTED_MEMBERS: readonly ListedMember[] = ['id', 'number', 'date', 'status', 'contactId', 'grandTotal'];

/** The documents of a columns answer, each built whole at once: thousands of them are built in a moment. */
export function listedDocuments(columns: RecordColumns<ListedMember>): ListedDocument[] {
  const { id, number, date, status, contactId, grandTotal } = columns;
  const docs = new Array<ListedDocument>(id.length);
  for (let i = 0; i < id.length; i++) {
    docs[i] = {
      id: id[i] as string,
      number: number[i] as string,
      date: date[i] as string,
      status: status[i] as string,
      contactId: contactId[i] as string | undefined,
      grandTotal: grandTotal[i] as number,
    };
  }
  return docs;
}

export interface DocumentList {
  /** The documents in the list's order; undefined before the first answer. */
  docs: ListedDocument[] | undefined;
  /** False while `docs` holds only the newest FIRST_PAGE documents. */
  complete: boolean;
  /** The host's text when the latest read failed, else null. */
  failure: string | null;
}

export function useDocumentList(kind: DocumentKind): DocumentList {
  const service = documentService(kind);
  const { value, complete, failure } = useListQuery(
    async (limit?: number) => listedDocuments(await service.columnsOfOrThrow(LISTED_MEMBERS, limit)),
    [kind],
    TABLES,
    FIRST_PAGE,
  );
  return { docs: value, complete, failure };
}
