// The fixed invoice and client the template editor's live preview draws, so
// every template is judged on the same page. Their dates are the moment the
// interface was loaded.
import type { Contact } from '../../data/records';
import type { RenderDocument } from '../renderInput';

const LOADED_AT = Date.now();
const DAY_MS = 86_400_000;

export const DEMO_CLIENT: Contact = {
  id: 'demo-client',
  type: 'client',
  name: 'Empresa Demo S.L.',
  nif: 'B-12345678',
  email: 'contacto@empresademo.example',
  phone: '91 123 45 67',
  address: 'Calle Industria 44, 1º',
  city: 'Madrid',
  zip: '28001',
  province: 'Madrid',
  country: 'España',
  notes: '',
  createdAt: LOADED_AT,
  updatedAt: LOADED_AT,
};

/** Nets 500, 216 and 50; VAT 21 % of 766; retention 15 % of 50. */
export const DEMO_LINES = [
  {
    id: 'l1',
    description: 'Servicio de Consultoría',
    quantity: 1,
    price: 500,
    unit: 'proyecto',
    vatPct: 21,
    discountPct: 0,
    retentionPct: 0,
  },
  {
    id: 'l2',
    description: 'Licencia Software Anual',
    quantity: 2,
    price: 120,
    unit: 'licencia',
    vatPct: 21,
    discountPct: 10,
    retentionPct: 0,
  },
  {
    id: 'l3',
    description: 'Mantenimiento Mensual',
    quantity: 1,
    price: 50,
    unit: 'mes',
    vatPct: 21,
    discountPct: 0,
    retentionPct: 15,
  },
];

export const DEMO_DOCUMENT: RenderDocument & Record<string, unknown> = {
  id: 'demo-doc',
  number: 'FAC-2025-001',
  contactId: 'demo-client',
  status: 'sent',
  date: new Date(LOADED_AT).toISOString(),
  dueDate: new Date(LOADED_AT + 30 * DAY_MS).toISOString(),
  lines: DEMO_LINES,
  notes: 'Estas son notas de ejemplo que aparecerán en el documento según la configuración elegida.',
  baseTotal: 766,
  vatTotal: 160.86,
  retentionTotal: 7.5,
  grandTotal: 919.36,
  paidAmount: 0,
  createdAt: LOADED_AT,
  updatedAt: LOADED_AT,
};
