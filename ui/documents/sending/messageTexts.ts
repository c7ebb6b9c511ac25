// The texts a document is sent with: the message variables of the document,
// the fixed text, and the WhatsApp text taken from an e-mail template.
import type { Contact } from '../../data/records';
import { text } from '../../data/records/members';
import { fillMessageVariables, type EmailValueMap } from '../../messages';
import type { EmailTemplate } from '../../data/records';
import { formatAmount, shortDate } from '../../kit/formats';
import { KIND_WORDS, type Document, type DocumentKind } from '../types';

/** The settings keys the texts read; a restored record may hold anything under them. */
export interface SendingSettings {
  currency?: unknown;
  companyName?: unknown;
  logo?: unknown;
  /** Web address of the viewer that shows documents; no link is offered without one. */
  documentLinkBase?: unknown;
}

type Party = Pick<Contact, 'name'> | Partial<Contact>;

/** The template whose WhatsApp text a document is sent with. */
export const PREFERRED_TEMPLATE_NAME = 'Factura Pro';

/** The settings' currency, or "€" when they have none. */
function currencyOf(settings: SendingSettings | null): string {
  const currency = text(settings?.currency) ?? '';
  return currency !== '' ? currency : '€';
}

/** The total with two decimals and the currency: "121.00 €", "121.00 EUR". */
export function totalText(doc: Pick<Document, 'grandTotal'>, settings: SendingSettings | null): string {
  return `${formatAmount(Number(doc.grandTotal))} ${currencyOf(settings)}`;
}

/** The viewer's address of the document, or empty while no viewer is configured. */
export function documentLink(docId: string, settings: SendingSettings | null): string {
  const base = (text(settings?.documentLinkBase) ?? '').trim().replace(/\/+$/, '');
  return base === '' ? '' : `${base}/view/${encodeURIComponent(docId)}`;
}

/**
 * The seven message variables, in the order they are filled in: client
 * name, number, total, date, link, company name and logo.
 */
export function documentMessageVariables(
  doc: Document,
  client: Party,
  settings: SendingSettings | null,
): EmailValueMap {
  const companyName = text(settings?.companyName) ?? '';
  return {
    cliente_nombre: text(client.name) ?? '',
    doc_numero: text(doc.number) ?? '',
    doc_total: totalText(doc, settings),
    doc_fecha: shortDate(doc.date),
    doc_link: documentLink(text(doc.id) ?? '', settings),
    company_name: companyName !== '' ? companyName : 'Nuestra Empresa',
    logo_url: text(settings?.logo) ?? '',
  };
}

/** The text sent when no template gives one: a greeting, the document and its amount, thanks. */
export function fixedDocumentText(
  kind: DocumentKind,
  doc: Document,
  client: Party,
  settings: SendingSettings | null,
): string {
  return [
    `Hola ${text(client.name) ?? ''},`,
    '',
    `Te enviamos la ${KIND_WORDS[kind].singular} ${text(doc.number) ?? ''} por importe de ${totalText(doc, settings)}.`,
    '',
    'Gracias.',
  ].join('\n');
}

/** The template named "Factura Pro", else the first one, else none. */
export function sendingTemplate(templates: readonly EmailTemplate[]): EmailTemplate | undefined {
  return templates.find((t) => t.name === PREFERRED_TEMPLATE_NAME) ?? templates[0];
}

/** The WhatsApp renderer's entry, loaded the first time a template without its own text is sent. */
export type LoadWhatsAppRenderer = () => Promise<{
  generateWhatsAppText: (template: EmailTemplate, values: EmailValueMap) => string;
}>;

/**
 * The WhatsApp text of a document: the template's own text with the seven
 * variables filled, else the text of its blocks, else (no template) the
 * fixed text. The own text is filled in one pass: values go in as written
 * ("$&" is just text, a value that looks like a placeholder is not filled
 * again); other placeholders stay and nothing is trimmed.
 */
export async function whatsAppText(
  template: EmailTemplate | undefined,
  variables: EmailValueMap,
  fixedText: string,
  loadRenderer: LoadWhatsAppRenderer,
): Promise<string> {
  if (!template) return fixedText;
  const own = template.whatsappText;
  if (typeof own === 'string' && own !== '') return fillMessageVariables(own, variables);
  const { generateWhatsAppText } = await loadRenderer();
  return generateWhatsAppText(template, variables);
}
