// The documents list's live read. A list of thousands takes a while to read
// and parse, so the first read asks only for the newest rows the table draws
// first and the whole list follows behind it. A change to invoices or quotes
// reads the whole list again; only the latest run started is applied, so a
// slow earlier run never overwrites a newer answer.
import { useEffect, useState } from 'react';
import { subscribeTable } from '../data/changeBus';
import { isDbReady, onDbReady } from '../data/dbState';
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
  const [list, setList] = useState<DocumentList>({ docs: undefined, complete: false });

  useEffect(() => {
    const service = documentService(kind);
    let active = true;
    let latestRun = 0;
    let answered = false;
    const show = (docs: Document[], complete: boolean) => {
      answered = true;
      setList({ docs, complete });
    };

    const run = async () => {
      if (!isDbReady()) return;
      const runId = ++latestRun;
      const current = () => active && runId === latestRun;
      try {
        if (!answered) {
          const newest = await service.all<Document>(FIRST_PAGE);
          if (!current()) return;
          // Fewer than asked for is the whole list.
          show(newest, newest.length < FIRST_PAGE);
          if (newest.length < FIRST_PAGE) return;
        }
        const docs = await service.all<Document>();
        if (current()) show(docs, true);
      } catch (e) {
        console.error('[DocumentsPage] list read failed:', e);
      }
    };

    let cancelReady = () => {};
    if (isDbReady()) void run();
    else cancelReady = onDbReady(() => void run());
    const unsubscribes = TABLES.map((table) => subscribeTable(table, () => void run()));
    return () => {
      active = false;
      cancelReady();
      unsubscribes.forEach((unsubscribe) => unsubscribe());
    };
  }, [kind]);

  return list;
}
