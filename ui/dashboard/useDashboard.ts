// The dashboard's state: the three lists its figures come from, the four
// record counts, the figures worked out from the lists, and the overdue rows.
import { useMemo } from 'react';
import { contactsApi, expensesApi, invoicesApi, itemsApi, quotesApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { useOverdueRows } from './useOverdueRows';
import {
  dashboardStatsOfColumns,
  DATED_INVOICE_FIELDS,
  EXPENSE_FIELDS,
  INVOICE_FIELDS,
  needsCreationTimes,
  QUOTE_FIELDS,
  type InvoiceColumns,
} from './stats';

/** The number of records of each table the count cards show. */
export interface RecordCounts {
  invoices: number;
  quotes: number;
  contacts: number;
  items: number;
}

function useCount(count: () => Promise<number>, table: string): number {
  return useQuery(count, [], [table]) ?? 0;
}

/**
 * The invoices' members the figures read. Their creation times, a long
 * column of a big book, count only for paid invoices without a date: when
 * there is one, the list is read again with them, all four members in one
 * read, so that every member comes from the same state of the book.
 */
async function readInvoiceColumns(): Promise<InvoiceColumns> {
  const dated = await invoicesApi.columnsOfOrThrow(DATED_INVOICE_FIELDS);
  if (needsCreationTimes(dated)) return invoicesApi.columnsOfOrThrow(INVOICE_FIELDS);
  return { ...dated, createdAt: [] };
}

/** The figures are undefined until every list has been read. */
export function useDashboard() {
  // The lists are asked for first: the figures wait for them, and the page
  // has only a few connections to the host at a time. A list that cannot be
  // read gives no answer, so its figures show "—" instead of a book of zeros.
  const invoices = useQuery(readInvoiceColumns, [], ['invoices']);
  const expenses = useQuery(() => expensesApi.columnsOfOrThrow(EXPENSE_FIELDS), [], ['expenses']);
  const quotes = useQuery(() => quotesApi.columnsOfOrThrow(QUOTE_FIELDS), [], ['quotes']);
  const counts: RecordCounts = {
    invoices: useCount(() => invoicesApi.count(), 'invoices'),
    quotes: useCount(() => quotesApi.count(), 'quotes'),
    contacts: useCount(() => contactsApi.count(), 'contacts'),
    items: useCount(() => itemsApi.count(), 'items'),
  };

  const stats = useMemo(
    () =>
      invoices && expenses && quotes
        ? dashboardStatsOfColumns(invoices, expenses, quotes, Date.now())
        : undefined,
    [invoices, expenses, quotes],
  );
  const overdueRows = useOverdueRows(stats?.overdueInvoices);
  return { counts, stats, overdueRows };
}
