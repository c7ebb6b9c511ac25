// Where an issued document's status can go from the editor's header: the
// status actions with their questions, and which header actions a document's
// kind and status offer.
import type { DocumentKind } from '../types';

export type StatusAction = 'accept' | 'reject' | 'void';

export interface StatusActionRule {
  label: string;
  status: string;
  question: string;
}

export const STATUS_ACTIONS: Record<StatusAction, StatusActionRule> = {
  accept: { label: 'Aceptar', status: 'accepted', question: '¿Marcar presupuesto como ACEPTADO?' },
  reject: { label: 'Rechazar', status: 'rejected', question: '¿Marcar presupuesto como RECHAZADO?' },
  void: {
    label: 'Anular',
    status: 'void',
    question: '¿ANULAR este documento? Esta acción bloqueará la edición.',
  },
};

/** The header actions a document offers in its status (outside recurring mode). */
export interface OfferedActions {
  statusActions: StatusAction[];
  registerPayment: boolean;
  convert: boolean;
}

const OPEN_INVOICE = new Set(['sent', 'overdue']);

export function offeredActions(kind: DocumentKind, status: string): OfferedActions {
  if (kind === 'quote') {
    return {
      statusActions: status === 'sent' ? ['accept', 'reject'] : [],
      registerPayment: false,
      convert: status === 'accepted',
    };
  }
  const open = OPEN_INVOICE.has(status);
  return { statusActions: open ? ['void'] : [], registerPayment: open, convert: false };
}

export function statusToast(status: string): string {
  return `Estado actualizado a: ${status.toUpperCase()}`;
}
