// The one settings record (table `settings`, id "default").
//
// The settings page writes every value as the text typed; a record brought
// back by a JSON restore is stored whole, so any key may hold another JSON
// value there. Readers should treat an absent key as unset and convert
// what they need (for example `Number(settings.defaultVat)`).
export interface Settings {
  id?: string;
  /** Milliseconds since the epoch, stamped by `settingsApi.save`. */
  updatedAt?: number;

  /** Data URL of the logo as uploaded on the settings page, or empty text. */
  logoBase64?: string;

  // Company ("Empresa")
  companyName?: string;
  legalName?: string;
  nif?: string;
  address?: string;
  zip?: string;
  city?: string;
  province?: string;
  country?: string;

  // Contact and presence ("Contacto y Presencia")
  email?: string;
  phone?: string;
  website?: string;
  socialInstagram?: string;
  socialLinkedin?: string;
  socialTwitter?: string;
  socialFacebook?: string;

  // Billing ("Facturación")
  /** A VAT percentage as typed ("21"), or empty text. */
  defaultVat?: string;
  /** ISO 4217 code; no screen writes it, "EUR" when absent. */
  currency?: string;
  bankName?: string;
  iban?: string;
  swift?: string;
  /** Legal text for the foot of documents; may hold placeholders. */
  legalTerms?: string;
  invoicePrefix?: string;
  quotePrefix?: string;
  numberingType?: 'yearly' | 'continuous' | string;

  // E-mail and WhatsApp
  emailSenderName?: string;
  emailSenderAddress?: string;
  emailReplyTo?: string;
  emailSignature?: string;
  whatsappNumber?: string;
  /** Which WhatsApp link form to open; "web" when absent. */
  whatsappLinkTarget?: 'web' | 'app' | string;
  /** Message text with {{nombre}}, {{numero}}, {{total}}, {{empresa}}. */
  whatsappInvoiceTemplate?: string;

  // Keys no screen writes; present only when a restored record brings them.
  applyRetentionByDefault?: boolean;
  defaultRetention?: number;
  /** Data URL of the company logo as the renderers read it. */
  logo?: string;
  /** Legal name as the renderers read it. */
  fiscalName?: string;

  [key: string]: unknown;
}

/** The keys the settings page writes, each as the text typed, by the form tab that writes it. */
export const SETTINGS_FORM_KEYS = {
  company: ['companyName', 'legalName', 'nif', 'address', 'zip', 'city', 'province', 'country'],
  contact: [
    'email',
    'phone',
    'website',
    'socialInstagram',
    'socialLinkedin',
    'socialTwitter',
    'socialFacebook',
  ],
  billing: [
    'defaultVat',
    'bankName',
    'iban',
    'swift',
    'legalTerms',
    'invoicePrefix',
    'quotePrefix',
    'numberingType',
  ],
  communications: [
    'emailSenderName',
    'emailSenderAddress',
    'emailReplyTo',
    'emailSignature',
    'whatsappNumber',
    'whatsappLinkTarget',
    'whatsappInvoiceTemplate',
  ],
} as const satisfies Readonly<Record<string, readonly (keyof Settings & string)[]>>;
