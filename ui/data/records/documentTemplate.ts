// The visual template of a quote or invoice: ordered layout blocks and the
// design groups that both renderers (PDF and HTML preview) read.
//
// Stored templates are not validated: the editor's JSON tab accepts any
// JSON, and restored backups bring whatever they carry. Readers go through
// `resolveTemplateConfig` (templates/resolveConfig.ts), which fills what is missing.

export type TemplateKind = 'invoice' | 'quote';

export type BlockType =
  'header' | 'client' | 'lines' | 'totals' | 'footer' | 'text' | 'separator' | 'pagebreak';

export interface BlockCoords {
  /** Millimetres. */
  x: number;
  y: number;
  /** Width; the renderers take 100 (PDF) or the full width (preview) when missing. */
  w?: number;
}

export interface LayoutBlockStyles {
  /** Text blocks: "sm", "lg", "xl"; anything else is the base size. */
  fontSize?: string;
  bold?: boolean;
  /** Text blocks: "primary", "secondary"; anything else is the body colour. */
  color?: string;
  align?: 'left' | 'center' | 'right' | string;
  /** Separators: "sm", "md", "lg". */
  height?: string;
  /** Separators: draw a thin rule through the middle. */
  line?: boolean;
}

export interface LayoutBlock {
  id: string;
  type: BlockType | string;
  /** Text blocks only; may hold placeholders. */
  content?: string;
  positioning?: 'relative' | 'absolute' | string;
  coords?: BlockCoords;
  /** Text blocks: drawn on every page of the PDF. */
  repeat?: boolean;
  styles?: LayoutBlockStyles;
}

export type FontFamily = 'helvetica' | 'times' | 'courier';
export type HeaderStyle = 'classic' | 'modern' | 'bold';
export type HeaderAlignment = 'left' | 'center' | 'right';
export type BackgroundMode = 'cover' | 'contain' | 'stretch' | 'custom';

export interface BackgroundDesign {
  /** A data:image/ URL; no background when absent. */
  image?: string;
  mode: BackgroundMode | string;
  /** 0 to 1. */
  opacity: number;
  /** Per cent; offered by the editor for "custom", no effect on output. */
  scale: number;
}

export interface DesignGroup {
  font: FontFamily | string;
  fontSizeBase: number;
  /** "#" and six hexadecimal digits. */
  textColor: string;
  primaryColor: string;
  secondaryColor: string;
  headerStyle: HeaderStyle | string;
  headerAlignment: HeaderAlignment | string;
  logoSize: 'S' | 'M' | 'L' | string;
  background: BackgroundDesign;
}

export interface HeaderGroup {
  showLogo: boolean;
  showCompanyDetails: boolean;
  slogan: string;
  customTitle?: string;
}

export interface ClientGroup {
  label: string;
  showVat: boolean;
  showAddress: boolean;
  /** Kept for the editor; neither renderer writes the client's e-mail. */
  showEmail: boolean;
}

export interface ColumnsGroup {
  quantity: boolean;
  unit: boolean;
  price: boolean;
  discount: boolean;
  vat: boolean;
  total: boolean;
}

export interface TotalsLabels {
  subtotal: string;
  vat: string;
  total: string;
}

export interface TotalsGroup {
  showSubtotal: boolean;
  showVatBreakdown: boolean;
  showTotal: boolean;
  labels: TotalsLabels;
}

export interface FooterGroup {
  showBankDetails: boolean;
  terms: string;
  thanksMessage: string;
  showSignature: boolean;
  showLegalTerms: boolean;
}

export interface DocumentTemplateConfig {
  /** Block objects, or bare type texts such as "header". */
  layout: Array<LayoutBlock | string>;
  design: DesignGroup;
  header: HeaderGroup;
  client: ClientGroup;
  columns: ColumnsGroup;
  totals: TotalsGroup;
  footer: FooterGroup;
}

/** One record of table `templates`. */
export interface DocumentTemplate {
  id: string;
  name: string;
  type: TemplateKind | string;
  isDefault: boolean;
  /** VAT percentage for new document lines. */
  defaultVat: number;
  /** Notes a new document starts with; the preview's notes when a document has none. */
  defaultNotes: string;
  tags: string[];
  config: DocumentTemplateConfig;
  createdAt?: number;
  updatedAt?: number;
}
