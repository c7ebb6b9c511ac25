// Records for renderer tests: an invoice with the demo lines (nets 500, 216
// and 50; VAT 21 % of 766; retention 15 % of 50), its client and a company.
import { newTemplateConfig } from '../defaults';
import { DEMO_LINES } from '../editor/demo';
import type { RenderClient, RenderCompany, RenderDocument, RenderLine } from '../renderInput';
import type { DocumentTemplate } from '../types';

export const demoLines: RenderLine[] = DEMO_LINES;

export function invoice(overrides: Partial<RenderDocument> & Record<string, unknown> = {}): RenderDocument {
  return {
    id: 'doc-1',
    number: 'F2025-007',
    date: '2025-03-05',
    dueDate: '2025-04-04',
    lines: demoLines,
    notes: 'Pago a 30 días.',
    baseTotal: 766,
    vatTotal: 160.86,
    retentionTotal: 7.5,
    grandTotal: 919.36,
    ...overrides,
  };
}

export const client: RenderClient = {
  name: 'Empresa Demo S.L.',
  nif: 'B-12345678',
  address: 'Calle Industria 44, 1º',
  zip: '28001',
  city: 'Madrid',
  province: 'Madrid',
  country: 'España',
};

/** A 1 × 1 PNG. */
export const PNG_DATA_URL =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

export function company(overrides: Partial<RenderCompany> = {}): RenderCompany {
  return {
    companyName: 'Taller Ostrel',
    legalName: 'Taller Ostrel S.L.',
    nif: 'B87654321',
    address: 'Calle Mayor 1',
    zip: '28013',
    city: 'Madrid',
    email: 'hola@taller.example',
    phone: '910000000',
    logoBase64: PNG_DATA_URL,
    iban: 'ES12 3456 7890 1234 5678 9012',
    bankName: 'Banco Uno',
    ...overrides,
  };
}

/** A stored template record (loosely typed, as the data services give it). */
export function template(
  overrides: Partial<DocumentTemplate> = {},
  config?: unknown,
): DocumentTemplate & Record<string, unknown> {
  return {
    id: 'tpl-1',
    name: 'Clásica',
    type: 'invoice',
    isDefault: true,
    defaultVat: 21,
    defaultNotes: '',
    tags: [],
    config: (config ?? newTemplateConfig(overrides.type ?? 'invoice')) as DocumentTemplate['config'],
    ...overrides,
  };
}
