// The rows of the overdue card: the figures' list holds only the members the
// figures read, so the few invoices the card lists, and the names of their
// clients, are read whole by their ids.
import { contactsApi, invoicesApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import type { Contact } from '../data/records';
import { OVERDUE_ROWS } from './OverdueCard';
import type { DashboardInvoice } from './stats';

export interface OverdueRows {
  invoices: DashboardInvoice[];
  /** Client names by contact id, '' for a client without a text name. */
  contactNames: ReadonlyMap<string, string>;
}

async function readRows(listed: readonly DashboardInvoice[]): Promise<OverdueRows> {
  // One that is gone by now keeps its list row until the list is read again.
  const invoices = await Promise.all(
    listed.map(async (row) => (await invoicesApi.get<DashboardInvoice>(row.id)) ?? row),
  );
  const ids = [...new Set(invoices.map((i) => i.contactId).filter((id) => typeof id === 'string'))];
  const contacts = await Promise.all(ids.map((id) => contactsApi.get<Pick<Contact, 'name'>>(id)));
  const contactNames = new Map<string, string>();
  ids.forEach((id, k) => {
    const contact = contacts[k];
    if (contact) contactNames.set(id, contact.name ?? '');
  });
  return { invoices, contactNames };
}

/** The first overdue invoices with their clients' names; undefined until they are read. */
export function useOverdueRows(overdue: readonly DashboardInvoice[] | undefined): OverdueRows | undefined {
  const listed = overdue?.slice(0, OVERDUE_ROWS) ?? [];
  const key = listed.map((invoice) => invoice.id).join('\n');
  const answer = useQuery(
    async () => ({ key, rows: await readRows(listed) }),
    [key],
    ['invoices', 'contacts'],
  );
  return overdue && answer?.key === key ? answer.rows : undefined;
}
