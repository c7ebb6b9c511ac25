// Turns a stored, unchecked template config into one both renderers can draw
// without further checks: every missing group or field comes from the
// new-template values, every value has the type its readers expect, colours
// are validated hex texts and images only data:image/ URLs.
import { newTemplateConfig } from './defaults';
import { normalizeLayout } from './layout';
import { parseHexColor, toHexColor } from './colors';
import type { RenderTemplate } from './renderInput';
import type { DocumentTemplateConfig, LayoutBlockStyles } from './types';

export interface ResolvedBlock {
  id: string;
  type: string;
  content?: string;
  positioning: 'relative' | 'absolute';
  /** Millimetres; x and y count as 0 when missing, w stays unset. */
  coords?: { x: number; y: number; w?: number };
  repeat: boolean;
  styles: LayoutBlockStyles;
}

export type ResolvedTemplateConfig = Omit<DocumentTemplateConfig, 'layout'> & { layout: ResolvedBlock[] };

type Rec = Record<string, unknown>;

function isRecord(value: unknown): value is Rec {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function group(value: unknown): Rec {
  return isRecord(value) ? value : {};
}

function flag(value: unknown, fallback: boolean): boolean {
  return value === undefined || value === null ? fallback : Boolean(value);
}

function text(value: unknown, fallback: string): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return fallback;
}

function finite(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

/** A valid colour as "#rrggbb"; a missing one takes the default, a malformed one black. */
function colour(value: unknown, fallback: string): string {
  if (value === undefined || value === null) return fallback;
  const rgb = parseHexColor(value);
  return rgb ? toHexColor(rgb) : '#000000';
}

export function isDataImageUrl(value: unknown): value is string {
  return typeof value === 'string' && /^data:image\//i.test(value);
}

function resolveBlock(block: Rec & { id: string }): ResolvedBlock {
  const coords = isRecord(block.coords) ? block.coords : undefined;
  const styles = group(block.styles);
  const content = block.content;
  return {
    id: block.id,
    type: typeof block.type === 'string' ? block.type : '',
    content:
      typeof content === 'string' ? content : typeof content === 'number' ? String(content) : undefined,
    positioning: block.positioning === 'absolute' ? 'absolute' : 'relative',
    coords: coords && { x: finite(coords.x) ?? 0, y: finite(coords.y) ?? 0, w: finite(coords.w) },
    repeat: Boolean(block.repeat),
    styles: {
      fontSize: text(styles.fontSize, ''),
      bold: Boolean(styles.bold),
      color: text(styles.color, ''),
      align: text(styles.align, 'left'),
      height: text(styles.height, ''),
      line: Boolean(styles.line),
    },
  };
}

export function resolveTemplateConfig(config: unknown, kind: string): ResolvedTemplateConfig {
  const base = newTemplateConfig(kind);
  const raw = group(config);
  const design = group(raw.design);
  const background = group(design.background);
  const header = group(raw.header);
  const client = group(raw.client);
  const columns = group(raw.columns);
  const totals = group(raw.totals);
  const labels = group(totals.labels);
  const footer = group(raw.footer);
  const d = base.design;
  const size = finite(design.fontSizeBase);
  const opacity = finite(background.opacity);
  const customTitle = text(header.customTitle, '');

  return {
    layout: normalizeLayout(raw.layout).map((b) => resolveBlock(b as unknown as Rec & { id: string })),
    design: {
      font: text(design.font, d.font),
      fontSizeBase: size !== undefined && size > 0 ? size : 10,
      textColor: colour(design.textColor, d.textColor),
      primaryColor: colour(design.primaryColor, d.primaryColor),
      secondaryColor: colour(design.secondaryColor, d.secondaryColor),
      headerStyle: text(design.headerStyle, d.headerStyle),
      headerAlignment: text(design.headerAlignment, d.headerAlignment),
      logoSize: text(design.logoSize, d.logoSize),
      background: {
        image: isDataImageUrl(background.image) ? background.image : undefined,
        mode: text(background.mode, d.background.mode),
        opacity: opacity === undefined ? d.background.opacity : Math.min(1, Math.max(0, opacity)),
        scale: finite(background.scale) ?? d.background.scale,
      },
    },
    header: {
      showLogo: flag(header.showLogo, base.header.showLogo),
      showCompanyDetails: flag(header.showCompanyDetails, base.header.showCompanyDetails),
      slogan: text(header.slogan, ''),
      customTitle: customTitle === '' ? undefined : customTitle,
    },
    client: {
      label: text(client.label, base.client.label),
      showVat: flag(client.showVat, base.client.showVat),
      showAddress: flag(client.showAddress, base.client.showAddress),
      showEmail: flag(client.showEmail, base.client.showEmail),
    },
    columns: {
      quantity: flag(columns.quantity, true),
      unit: flag(columns.unit, true),
      price: flag(columns.price, true),
      discount: flag(columns.discount, true),
      vat: flag(columns.vat, true),
      total: flag(columns.total, true),
    },
    totals: {
      showSubtotal: flag(totals.showSubtotal, base.totals.showSubtotal),
      showVatBreakdown: flag(totals.showVatBreakdown, base.totals.showVatBreakdown),
      showTotal: flag(totals.showTotal, base.totals.showTotal),
      labels: {
        subtotal: text(labels.subtotal, base.totals.labels.subtotal),
        vat: text(labels.vat, base.totals.labels.vat),
        total: text(labels.total, base.totals.labels.total),
      },
    },
    footer: {
      showBankDetails: flag(footer.showBankDetails, base.footer.showBankDetails),
      terms: text(footer.terms, ''),
      thanksMessage: text(footer.thanksMessage, base.footer.thanksMessage),
      showSignature: flag(footer.showSignature, base.footer.showSignature),
      showLegalTerms: flag(footer.showLegalTerms, base.footer.showLegalTerms),
    },
  };
}

/** A document's template as the PDF and the preview draw it: its kind, and its config with every default filled. */
export function resolveDocumentTemplate(template: RenderTemplate): {
  kind: string;
  config: ResolvedTemplateConfig;
} {
  const kind = template.type ?? '';
  return { kind, config: resolveTemplateConfig(template.config, kind) };
}
