// The settings form as data: every field the page shows, which tab writes
// it, what it shows when the record has no value, and what a save stores.
import { SETTINGS_FORM_KEYS } from '../data/records/settings';
import type { FormTab, Settings } from './types';

export type FieldKind = 'text' | 'email' | 'number' | 'multiline' | 'choice';

export interface ChoiceOption {
  value: string;
  label: string;
}

export interface FieldDef {
  name: keyof Settings & string;
  label: string;
  kind: FieldKind;
  placeholder?: string;
  /** Shown when the record has no value (absent or empty). */
  fallback?: string;
  options?: readonly ChoiceOption[];
  monospace?: boolean;
}

const SAMPLE_DOMAIN = 'miempresa.com';

const defs: FieldDef[] = [
  // Empresa
  { name: 'companyName', label: 'Nombre Comercial', kind: 'text', placeholder: 'Ej: Mi Empresa S.L.' },
  { name: 'legalName', label: 'Razón Social', kind: 'text', placeholder: 'Ej: Mi Empresa Sociedad Limitada' },
  { name: 'nif', label: 'NIF / CIF', kind: 'text', placeholder: 'B-12345678' },
  { name: 'address', label: 'Dirección', kind: 'text', placeholder: 'Calle Principal, 123' },
  { name: 'zip', label: 'CP', kind: 'text', placeholder: '28001' },
  { name: 'city', label: 'Ciudad', kind: 'text', placeholder: 'Madrid' },
  { name: 'province', label: 'Provincia', kind: 'text', placeholder: 'Madrid' },
  { name: 'country', label: 'País', kind: 'text', placeholder: 'España' },
  // Contacto y Presencia
  { name: 'email', label: 'Email de Contacto', kind: 'email', placeholder: `contacto@${SAMPLE_DOMAIN}` },
  { name: 'phone', label: 'Teléfono', kind: 'text', placeholder: '+34 600 000 000' },
  { name: 'website', label: 'Sitio Web', kind: 'text', placeholder: `https://www.${SAMPLE_DOMAIN}` },
  { name: 'socialInstagram', label: 'Instagram', kind: 'text', placeholder: '@tuempresa' },
  { name: 'socialLinkedin', label: 'LinkedIn', kind: 'text', placeholder: 'empresa' },
  { name: 'socialTwitter', label: 'X / Twitter', kind: 'text', placeholder: '@empresa' },
  { name: 'socialFacebook', label: 'Facebook', kind: 'text', placeholder: 'empresa' },
  // Facturación
  { name: 'defaultVat', label: 'IVA por defecto (%)', kind: 'number' },
  { name: 'bankName', label: 'Nombre del Banco', kind: 'text', placeholder: 'Banco Ejemplo' },
  { name: 'iban', label: 'IBAN', kind: 'text', placeholder: 'ES00 0000 0000 0000 0000 0000' },
  { name: 'swift', label: 'SWIFT / BIC', kind: 'text', placeholder: 'BANCESMMXXX' },
  {
    name: 'legalTerms',
    label: 'Términos y Condiciones',
    kind: 'multiline',
    placeholder: 'Términos que aparecerán al pie de las facturas...',
  },
  { name: 'invoicePrefix', label: 'Prefijo Facturas', kind: 'text', placeholder: 'FAC', fallback: 'FAC' },
  { name: 'quotePrefix', label: 'Prefijo Presupuestos', kind: 'text', placeholder: 'PRE', fallback: 'PRE' },
  {
    name: 'numberingType',
    label: 'Tipo numeración',
    kind: 'choice',
    fallback: 'yearly',
    options: [
      { value: 'yearly', label: 'Anual (reinicia)' },
      { value: 'continuous', label: 'Continua' },
    ],
  },
  // Email
  { name: 'emailSenderName', label: 'Nombre del remitente', kind: 'text', placeholder: 'Mi Empresa S.L.' },
  {
    name: 'emailSenderAddress',
    label: 'Email de envío',
    kind: 'email',
    placeholder: `facturacion@${SAMPLE_DOMAIN}`,
  },
  { name: 'emailReplyTo', label: 'Reply-To', kind: 'email', placeholder: `contacto@${SAMPLE_DOMAIN}` },
  {
    name: 'emailSignature',
    label: 'Firma por defecto',
    kind: 'multiline',
    placeholder: 'Un saludo,\nEl equipo de Mi Empresa',
  },
  // WhatsApp
  { name: 'whatsappNumber', label: 'Número WhatsApp Business', kind: 'text', placeholder: '+34 600 000 000' },
  {
    name: 'whatsappLinkTarget',
    label: 'Apertura de links',
    kind: 'choice',
    fallback: 'web',
    options: [
      { value: 'web', label: 'web.whatsapp.com (escritorio)' },
      { value: 'app', label: 'wa.me (app móvil)' },
    ],
  },
  {
    name: 'whatsappInvoiceTemplate',
    label: 'Mensaje de factura por defecto',
    kind: 'multiline',
    monospace: true,
    placeholder: 'Hola {{nombre}}, te adjunto la factura {{numero}} por {{total}}.',
  },
];

export const FIELDS: Readonly<Record<string, FieldDef>> = Object.fromEntries(defs.map((d) => [d.name, d]));

/** The keys each form tab writes, and nothing else. `currency` is shown but never written. */
export const TAB_FIELDS: Readonly<Record<FormTab, readonly string[]>> = SETTINGS_FORM_KEYS;

export const DEFAULT_CURRENCY = 'EUR';

/**
 * A stored value as the text a field shows. A restored record may hold
 * numbers, booleans or even objects under keys the page writes as text.
 */
export function storedText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  try {
    return JSON.stringify(value) ?? '';
  } catch {
    return '';
  }
}

/** What the field `name` shows for the record: its stored text, else the field's fallback. */
export function fieldText(record: Settings, name: string): string {
  const text = storedText(record[name]);
  return text !== '' ? text : (FIELDS[name]?.fallback ?? '');
}

export function currencyText(record: Settings): string {
  return storedText(record.currency) || DEFAULT_CURRENCY;
}

/**
 * The options of a choice field. A stored value outside the known choices
 * is offered too, so that saving the tab does not silently replace it.
 */
export function choiceOptions(def: FieldDef, current: string): readonly ChoiceOption[] {
  const options = def.options ?? [];
  if (current === '' || options.some((o) => o.value === current)) return options;
  return [...options, { value: current, label: current }];
}

/** The loaded record as an object: null (no record yet, failed read) or a non-object gives {}. */
export function asSettings(value: unknown): Settings {
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Settings) : {};
}

/**
 * The patch a save of `tab` writes: the tab's own fields as text (read with
 * `read`, which answers null for a field the form does not hold), plus the
 * current logo whichever tab is shown. A field the user has not edited is
 * written back as the record holds it (`kept`), not as its input holds it: a
 * one-line input would have run a stored multi-line text together.
 */
export function buildPatch(
  tab: FormTab,
  read: (name: string) => unknown,
  logo: string,
  kept: (name: string) => string | undefined = () => undefined,
): Record<string, string> {
  const patch: Record<string, string> = {};
  for (const name of TAB_FIELDS[tab]) {
    const value = kept(name) ?? read(name);
    if (typeof value === 'string') patch[name] = value;
  }
  patch.logoBase64 = logo;
  return patch;
}

/**
 * The text of a field the user did not edit, as the record holds it (its
 * reader gives a restored number or truth value as its text, which is what
 * this page writes); undefined for an edited field or one the record lacks.
 */
export function keptAsStored(record: Settings, edits: Readonly<Record<string, string>>) {
  return (name: string): string | undefined => {
    if (Object.prototype.hasOwnProperty.call(edits, name)) return undefined;
    const value = record[name];
    return typeof value === 'string' ? value : undefined;
  };
}
