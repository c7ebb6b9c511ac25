// Display texts of the dashboard: the chart's value axis and the overdue rows;
// its whole euros are the kit's formatEuroWhole (kit/formats.ts).

/** A value-axis label: thousands rounded and followed by "k" from 1000 on (1500 gives 2k). */
export function axisLabel(value: number): string {
  return Math.abs(value) >= 1000 ? `${Math.round(value / 1000)}k` : String(value);
}

/** An overdue row's title: the invoice number, else the first eight characters of its id. */
export function invoiceTitle(invoice: { id: string; number?: unknown }): string {
  return typeof invoice.number === 'string' && invoice.number !== ''
    ? invoice.number
    : invoice.id.slice(0, 8);
}

/**
 * The client line of an overdue row: the name the invoice carries, else the
 * name of its client contact, else "—".
 */
export function overdueClientName(
  invoice: { contactName?: string | null; contactId?: string | null },
  contactNames: ReadonlyMap<string, string>,
): string {
  if (invoice.contactName) return invoice.contactName;
  const name = invoice.contactId != null ? contactNames.get(invoice.contactId) : undefined;
  return name ? name : '—';
}
