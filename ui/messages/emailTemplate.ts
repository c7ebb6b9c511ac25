// The e-mail template record, its blocks, the colour themes and the message
// variables that templates may hold ("{{doc_numero}}").

export type EmailBlockType = 'heading' | 'text' | 'button' | 'divider' | 'spacer' | 'image';

export type EmailAlign = 'left' | 'center' | 'right';

export interface EmailBlockStyles {
  align?: EmailAlign;
  /** Pixels; 0 or missing means the default size. */
  fontSize?: number;
  bold?: boolean;
  /** "#" and six hexadecimal digits. */
  color?: string;
  /** Button background, "#" and six hexadecimal digits. */
  background?: string;
  /** Pixels above and below; 0 counts. Also a divider's spacing and a spacer's height. */
  paddingY?: number;
  /** Pixels left and right; 0 counts. */
  paddingX?: number;
}

export interface EmailBlock {
  id: string;
  type: EmailBlockType;
  content?: string;
  href?: string;
  styles?: EmailBlockStyles;
}

export type EmailThemeName = 'corporate' | 'minimal' | 'dark-light';

export interface EmailTemplate {
  id: string;
  name: string;
  subject: string;
  bodyHtml: string;
  bodyText: string;
  blocks: EmailBlock[];
  theme?: EmailThemeName;
  whatsappText?: string;
  createdAt?: number;
  updatedAt?: number;
}

export interface EmailTheme {
  primaryColor: string;
  headingFontSize: number;
  headingBold: boolean;
  textColor: string;
  backgroundColor: string;
}

export const emailThemes: Readonly<Record<EmailThemeName, EmailTheme>> = {
  corporate: {
    primaryColor: '#2563eb',
    headingFontSize: 22,
    headingBold: true,
    textColor: '#475569',
    backgroundColor: '#ffffff',
  },
  minimal: {
    primaryColor: '#000000',
    headingFontSize: 20,
    headingBold: false,
    textColor: '#1f2937',
    backgroundColor: '#ffffff',
  },
  'dark-light': {
    primaryColor: '#1e293b',
    headingFontSize: 24,
    headingBold: true,
    textColor: '#334155',
    backgroundColor: '#f8fafc',
  },
};

/**
 * The theme a stored template names; a missing theme, or a name that is not
 * one of the three (an edited or foreign record), renders as corporate.
 */
export function resolveEmailTheme(theme: unknown): EmailTheme {
  if (typeof theme === 'string' && Object.prototype.hasOwnProperty.call(emailThemes, theme)) {
    return emailThemes[theme as EmailThemeName];
  }
  return emailThemes.corporate;
}

/** Variable name → text. Callers list the names in their fixed order. */
export type EmailValueMap = Readonly<Record<string, string>>;

export interface EmailTemplateVariable {
  label: string;
  key: string;
  description: string;
}

export const emailTemplateVariables: readonly EmailTemplateVariable[] = [
  { label: 'Cliente nombre', key: '{{cliente_nombre}}', description: 'Nombre completo del destinatario' },
  { label: 'Número documento', key: '{{doc_numero}}', description: 'Número de factura o presupuesto' },
  { label: 'Total', key: '{{doc_total}}', description: 'Importe total con impuestos' },
  { label: 'Fecha', key: '{{doc_fecha}}', description: 'Fecha de emisión del documento' },
  { label: 'Enlace documento', key: '{{doc_link}}', description: 'URL para descargar el PDF' },
  { label: 'Logo empresa', key: '{{logo_url}}', description: 'URL del logotipo de la empresa' },
];

/** Each of the six variables mapped to its own placeholder: rendering with it keeps them in place. */
export const placeholderPassThroughValues: EmailValueMap = Object.freeze(
  Object.fromEntries(emailTemplateVariables.map((v) => [v.key.slice(2, -2), v.key])),
);
