// Sample values of the editor's final preview and of its phone mock-up.

import type { EmailValueMap } from './emailTemplate';

const SAMPLE_CUSTOMER = 'Lucía Fernández';

export const emailPreviewSampleValues: EmailValueMap = {
  cliente_nombre: SAMPLE_CUSTOMER,
  doc_numero: 'F2026-004',
  doc_total: '1.250,00 €',
  doc_fecha: '17/02/2026',
  doc_link: 'https://documentos.ejemplo.es/factura/123',
  logo_url: 'https://placehold.co/120x60',
};

export function whatsappPreviewSampleValues(templateName: string | undefined): EmailValueMap {
  return {
    cliente_nombre: SAMPLE_CUSTOMER,
    doc_numero: 'F2026-004',
    doc_total: '1.250,00 €',
    doc_fecha: '18/02/2026',
    doc_link: 'https://doc.ejemplo.es/f123',
    logo_url: 'https://placehold.co/150',
    company_name: templateName || 'Quelmaris Pro',
  };
}

export const whatsappPreviewSampleCustomer = SAMPLE_CUSTOMER;

export const whatsappPreviewDefaultText =
  'Hola {{cliente_nombre}},\n\nTe enviamos la {{doc_numero}} por un total de {{doc_total}}.\n\n' +
  'Puedes verla aquí: {{doc_link}}\n\n¡Gracias!';

/** The initials of a name, for the mock-up's avatar. */
export function initialsOf(name: string): string {
  return name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0].toUpperCase())
    .join('');
}
