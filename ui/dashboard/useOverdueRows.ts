// The rows of the overdue card: the figures' lists hold only the members the
// figures read, so the ids of the few invoices the card lists are read up to
// the last of their places in the invoices list, and those invoices, and the
// names of their clients, are read whole by their ids.
import { contactsApi, invoicesApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { OVERDUE_ROWS } from './OverdueCard';
import type { DashboardInvoice, ListedInvoice } from './stats';

export interface OverdueRows {
  invoices: DashboardInvoice[];
  /** Client names by contact id, '' for a client without a text name. */
  contactNames: ReadonlyMap<string, string>;
}

async function readRows(listed: readonly ListedInvoice[]): Promise<OverdueRows> {
  if (listed.length === 0) return { invoices: [], contactNames: new Map() };
  // The same order with a limit: the first records of the whole list.
  const { id: ids } = await invoicesApi.columnsOfOrThrow(['id'], listed[listed.length - 1].at + 1);
  const rows: DashboardInvoice[] = listed.map(({ at, grandTotal }) => ({
    id: String(ids[at] ?? ''),
    grandTotal,
  }));
  // One that is gone by now keeps its list row until the list is read again.
  const invoices = await Promise.all(rows.map(async (row) => (await invoicesApi.get(row.id)) ?? row));
  const contactIds = [...new Set(invoices.map((i) => i.contactId).filter((id) => typeof id === 'string'))];
  const contacts = await Promise.all(contactIds.map((id) => contactsApi.get(id)));
  const contactNames = new Map<string, string>();
  contactIds.forEach((id, k) => {
    const contact = contacts[k];
    if (contact) contactNames.set(id, contact.name ?? '');
  });
  return { invoices, contactNames };
}

/** The first overdue invoices with their clients' names; undefined until they are read. */
export function useOverdueRows(overdue: readonly ListedInvoice[] | undefined): OverdueRows | undefined {
  // Read again for every answer of the figures' list (a place names another
  // invoice once the list has changed), which every change of an invoice
  // brings, and for every change of a contact.
  const answer = useQuery(
    async () => ({ overdue, rows: await readRows(overdue?.slice(0, OVERDUE_ROWS) ?? []) }),
    [overdue],
    ['contacts'],
  );
  return overdue && answer?.overdue === overdue ? answer.rows : undefined;
}
