// Display formats of the dashboard: whole euros and the chart's value axis.

const WHOLE_EUROS = new Intl.NumberFormat('es-ES', {
  style: 'currency',
  currency: 'EUR',
  minimumFractionDigits: 0,
  maximumFractionDigits: 0,
});

/** es-ES euros without decimals (1235 €, 12.345 €); an amount that rounds to nothing shows 0 €, never −0 €. */
export function formatEuroWhole(amount: number): string {
  const value = Number.isFinite(amount) ? amount : 0;
  return WHOLE_EUROS.format(Math.abs(value) < 0.5 ? 0 : value);
}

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
  invoice: { contactName?: unknown; contactId?: unknown },
  contactNames: ReadonlyMap<string, string>,
): string {
  if (typeof invoice.contactName === 'string' && invoice.contactName !== '') return invoice.contactName;
  const name = typeof invoice.contactId === 'string' ? contactNames.get(invoice.contactId) : undefined;
  return name ? name : '—';
}
