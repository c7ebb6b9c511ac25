// Records as the messages screens read them. A JSON restore writes records as
// given, so a stored member may hold any JSON value: each is read here, where
// records enter the screens, as text (a number or a truth value as written)
// or as missing, so one odd record never ends a page. Members the screens do
// not read are kept as stored.
import { text } from '../kit';
import type { InboxContact, InboxSettings } from './inbox/communications';
import type { EmailBlock, EmailBlockStyles, EmailTemplate } from '../data/records';

type Stored = Record<string, unknown>;

function isObject(value: unknown): value is Stored {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A text, a number or a truth value as text; anything else (an object, a list, null) as missing. */
export function optionalText(value: unknown): string | undefined {
  return typeof value === 'string' || typeof value === 'number' || typeof value === 'boolean'
    ? text(value)
    : undefined;
}

/** A finite number; anything else as missing. */
export function optionalNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

function optionalBoolean(value: unknown): boolean | undefined {
  return typeof value === 'boolean' ? value : undefined;
}

/** The stored objects of a list answer that carry a text id; anything else is left out. */
function recordsOf(list: readonly unknown[] | null | undefined): Stored[] {
  return (list ?? []).filter((r): r is Stored => isObject(r) && typeof r.id === 'string');
}

/** Members the reader leaves out rather than write back as missing. */
function withoutMissing<T extends object>(record: T): T {
  for (const key of Object.keys(record) as (keyof T)[]) if (record[key] === undefined) delete record[key];
  return record;
}

export function readInboxContacts(list: readonly unknown[] | null | undefined): InboxContact[] {
  return recordsOf(list).map((stored) =>
    withoutMissing({
      ...stored,
      id: stored.id as string,
      name: optionalText(stored.name),
      email: optionalText(stored.email),
      phone: optionalText(stored.phone),
      type: optionalText(stored.type),
    }),
  );
}

export function readInboxSettings(stored: unknown): InboxSettings | null {
  if (!isObject(stored)) return null;
  return withoutMissing({
    ...stored,
    companyName: optionalText(stored.companyName),
    emailSignature: optionalText(stored.emailSignature),
    whatsappLinkTarget: optionalText(stored.whatsappLinkTarget),
    whatsappInvoiceTemplate: optionalText(stored.whatsappInvoiceTemplate),
  });
}

function readStyles(stored: unknown): EmailBlockStyles | undefined {
  if (!isObject(stored)) return undefined;
  return withoutMissing({
    ...stored,
    align: optionalText(stored.align) as EmailBlockStyles['align'],
    fontSize: optionalNumber(stored.fontSize),
    bold: optionalBoolean(stored.bold),
    color: optionalText(stored.color),
    background: optionalText(stored.background),
    paddingY: optionalNumber(stored.paddingY),
    paddingX: optionalNumber(stored.paddingX),
  });
}

function readBlock(stored: Stored, place: number): EmailBlock {
  return withoutMissing({
    ...stored,
    // Blocks are told apart by id: one without a text id gets its place.
    id: optionalText(stored.id) ?? `block-${place}`,
    type: text(stored.type) as EmailBlock['type'],
    content: optionalText(stored.content),
    href: optionalText(stored.href),
    styles: readStyles(stored.styles),
  });
}

export function readEmailTemplate(stored: Stored): EmailTemplate {
  const blocks = Array.isArray(stored.blocks) ? stored.blocks.filter(isObject) : [];
  return withoutMissing({
    ...stored,
    id: stored.id as string,
    name: text(stored.name),
    subject: text(stored.subject),
    bodyHtml: text(stored.bodyHtml),
    bodyText: text(stored.bodyText),
    blocks: blocks.map(readBlock),
    theme: optionalText(stored.theme) as EmailTemplate['theme'],
    whatsappText: optionalText(stored.whatsappText),
    createdAt: optionalNumber(stored.createdAt),
    updatedAt: optionalNumber(stored.updatedAt),
  });
}

export function readEmailTemplates(list: readonly unknown[] | null | undefined): EmailTemplate[] {
  return recordsOf(list).map(readEmailTemplate);
}

/** One stored template, or null when none is stored (or it is no record). */
export function readStoredEmailTemplate(stored: unknown): EmailTemplate | null {
  return isObject(stored) && typeof stored.id === 'string' ? readEmailTemplate(stored) : null;
}
