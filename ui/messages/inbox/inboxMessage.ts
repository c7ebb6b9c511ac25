// The inbox's own message variables and status labels.

import { fillMessageVariables } from '../emailTemplates/messagePlaceholders';

export type CommunicationStatus = 'draft' | 'pending' | 'sent';

export const communicationStatusLabels: Readonly<
  Record<CommunicationStatus, { label: string; color: string }>
> = {
  draft: { label: 'Borrador', color: 'gray' },
  pending: { label: 'Pendiente', color: 'yellow' },
  sent: { label: 'Enviado', color: 'green' },
};

/** The label and badge colour of a status; an unknown status shows its own text in grey. */
export function communicationStatusBadge(status: string): { label: string; color: string } {
  return Object.prototype.hasOwnProperty.call(communicationStatusLabels, status)
    ? communicationStatusLabels[status as CommunicationStatus]
    : { label: status, color: 'gray' };
}

export const inboxMessageVariables = ['{{nombre}}', '{{empresa}}'] as const;

/**
 * A WhatsApp message with "{{nombre}}" and "{{empresa}}" filled, in one
 * pass; every other placeholder goes out as written.
 */
export function fillInboxMessage(content: string, contactName?: string, companyName?: string): string {
  return fillMessageVariables(content, { nombre: contactName ?? '', empresa: companyName ?? '' });
}
