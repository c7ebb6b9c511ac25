// The colour themes of e-mail templates and the message variables that
// templates may hold ("{{doc_numero}}"); the record and its blocks are the
// data layer's (ui/data/records/emailTemplate.ts).
import type { EmailThemeName } from '../../data/records';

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
