// Records of quotes and invoices: one shape for both tables; the table alone
// tells the kind, which is never stored in the record.

export type DocumentKind = 'invoice' | 'quote';

export const DRAFT_NUMBER = '(Borrador)';

import type { Document, PaymentMethod } from '../data/records';

export type { Document, DocumentLine, Payment, PaymentMethod, Counter } from '../data/records';

/**
 * A document as the list reads it: only the members its rows show and search.
 * Typed as loosely as Document itself; a member a record lacks reads null.
 */
export type ListedDocument = Pick<Document, 'id' | 'number' | 'date' | 'status' | 'contactId' | 'grandTotal'>;

export const PAYMENT_METHOD_LABELS: Record<PaymentMethod, string> = {
  transfer: 'Transferencia',
  card: 'Tarjeta',
  cash: 'Efectivo',
  direct_debit: 'Domiciliación',
};

export type BadgeColor = 'gray' | 'green' | 'red' | 'blue' | 'yellow' | 'orange' | 'purple';
export type PillColor = 'gray' | 'accent' | 'green' | 'red' | 'orange' | 'purple';

export const INVOICE_STATUSES = ['draft', 'sent', 'paid', 'overdue', 'refunded', 'void'] as const;
export const QUOTE_STATUSES = [
  'draft',
  'sent',
  'accepted',
  'rejected',
  'converted',
  'overdue',
  'void',
] as const;

interface StatusLook {
  pill: string;
  pillColor: PillColor;
  badge: string;
  badgeColor: BadgeColor;
}

const STATUS_LOOKS: Record<string, StatusLook> = {
  draft: { pill: 'Borrador', pillColor: 'gray', badge: 'Borrador', badgeColor: 'gray' },
  sent: { pill: 'Pendiente', pillColor: 'accent', badge: 'Pendiente', badgeColor: 'blue' },
  paid: { pill: 'Pagado', pillColor: 'green', badge: 'Pagado', badgeColor: 'green' },
  overdue: { pill: 'Vencido', pillColor: 'red', badge: 'Vencido', badgeColor: 'red' },
  refunded: { pill: 'Abonado', pillColor: 'orange', badge: 'Abonado', badgeColor: 'red' },
  accepted: { pill: 'Aceptado', pillColor: 'green', badge: 'Aceptado', badgeColor: 'green' },
  rejected: { pill: 'Rechazado', pillColor: 'red', badge: 'Rechazado', badgeColor: 'red' },
  converted: { pill: 'Convertido', pillColor: 'purple', badge: 'Convertido', badgeColor: 'red' },
  void: { pill: 'ANULADO', pillColor: 'red', badge: 'Anulado', badgeColor: 'red' },
};

function lookOf(status: string): StatusLook | undefined {
  return Object.prototype.hasOwnProperty.call(STATUS_LOOKS, status) ? STATUS_LOOKS[status] : undefined;
}

/** The editor's status pill; a value outside the table (an import) shows as annulled. */
export function statusPill(status: string): { label: string; color: PillColor } {
  const look = lookOf(status);
  return look ? { label: look.pill, color: look.pillColor } : { label: 'ANULADO', color: 'red' };
}

/** The list's badge; a value outside the table shows itself in red. */
export function statusBadge(status: string): { label: string; color: BadgeColor } {
  const look = lookOf(status);
  return look ? { label: look.badge, color: look.badgeColor } : { label: status, color: 'red' };
}

/** Entries of the editor's manual status choice, in the order shown. */
export function manualStatusChoices(
  kind: DocumentKind,
): { value: string; label: string; disabled?: boolean }[] {
  const draft = { value: 'draft', label: 'Borrador (Emitir para cambiar)', disabled: true };
  const sent = { value: 'sent', label: kind === 'invoice' ? 'Emitida' : 'Enviada' };
  const middle =
    kind === 'invoice'
      ? [
          { value: 'paid', label: 'Pagada' },
          { value: 'overdue', label: 'Vencida' },
          { value: 'refunded', label: 'Abonada (Rectif.)' },
        ]
      : [
          { value: 'accepted', label: 'Aceptada' },
          { value: 'rejected', label: 'Rechazada' },
          { value: 'converted', label: 'Convertida' },
          { value: 'overdue', label: 'Vencido' },
        ];
  return [draft, sent, ...middle, { value: 'void', label: 'Anulada' }];
}

/** Words that change with the kind. */
export const KIND_WORDS: Record<
  DocumentKind,
  { title: string; singular: string; lower: string; listTitle: string; listSubtitle: string }
> = {
  invoice: {
    title: 'Factura',
    singular: 'factura',
    lower: 'facturas',
    listTitle: 'Facturas',
    listSubtitle: 'Gestión de facturación',
  },
  quote: {
    title: 'Presupuesto',
    singular: 'presupuesto',
    lower: 'presupuestos',
    listTitle: 'Presupuestos',
    listSubtitle: 'Gestión de presupuestos',
  },
};
