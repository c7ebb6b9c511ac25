// What a new template gets: the five fixed blocks and the design groups.
// The same values fill whatever a stored config lacks (resolveConfig.ts).
import { newId } from '../data/uuid';
import type { DocumentTemplateConfig, LayoutBlock, TemplateKind } from './types';

/** The blocks every new template starts with, in this order. */
export const FIXED_BLOCK_TYPES = ['header', 'client', 'lines', 'totals', 'footer'] as const;

export const DEFAULT_COORDS = { x: 20, y: 20, w: 100 };

export function clientLabelFor(kind: TemplateKind | string): string {
  return kind === 'invoice' ? 'Facturar a:' : 'Presupuesto para:';
}

/** The config of a new template of the given kind (a fresh object each call). */
export function newTemplateConfig(kind: TemplateKind | string): DocumentTemplateConfig {
  return {
    layout: FIXED_BLOCK_TYPES.map((type) => ({ id: newId(), type })),
    design: {
      font: 'helvetica',
      fontSizeBase: 10,
      textColor: '#1f2937',
      primaryColor: '#2563eb',
      secondaryColor: '#1e40af',
      headerStyle: 'classic',
      headerAlignment: 'left',
      logoSize: 'M',
      background: { mode: 'cover', opacity: 0.1, scale: 100 },
    },
    header: { showLogo: true, showCompanyDetails: true, slogan: '' },
    client: { label: clientLabelFor(kind), showVat: true, showAddress: true, showEmail: false },
    columns: { quantity: true, unit: true, price: true, discount: true, vat: true, total: true },
    totals: {
      showSubtotal: true,
      showVatBreakdown: true,
      showTotal: true,
      labels: { subtotal: 'Base Imponible', vat: 'IVA', total: 'TOTAL' },
    },
    footer: {
      showBankDetails: true,
      terms: '',
      thanksMessage: 'Gracias por su confianza.',
      showSignature: false,
      showLegalTerms: true,
    },
  };
}

/** Blocks the template editor adds; all placed in the flow. */
export function newTextBlock(): LayoutBlock {
  return {
    id: newId(),
    type: 'text',
    content: 'Nuevo Título',
    positioning: 'relative',
    coords: { ...DEFAULT_COORDS },
    styles: { fontSize: 'lg', bold: true, color: 'primary', align: 'left' },
  };
}

export function newSeparatorBlock(): LayoutBlock {
  return {
    id: newId(),
    type: 'separator',
    positioning: 'relative',
    coords: { ...DEFAULT_COORDS },
    styles: { height: 'md', line: false },
  };
}

export function newPageBreakBlock(): LayoutBlock {
  return { id: newId(), type: 'pagebreak', positioning: 'relative', coords: { ...DEFAULT_COORDS } };
}
