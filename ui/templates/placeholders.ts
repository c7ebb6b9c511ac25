// Placeholders: a dotted path between double braces ("{{client.name}}"),
// filled from the document, its client and the company (settings record).
import { formatCurrency, formatDisplayDate } from '../kit/formats';
import type { RenderCompany, RenderDocument } from './renderInput';

export interface PlaceholderContext {
  doc: object;
  client: object;
  company: object;
}

const PLACEHOLDER = /\{\{([^}]+)\}\}/g;

/**
 * The value a dotted path names. Only a record's (or list's) own fields
 * are looked at, so "constructor" or "__proto__" find nothing; a path that
 * goes on below a missing, empty, zero, false or plain value finds nothing.
 */
export function getByPath(path: string, context: unknown): unknown {
  let value = context;
  for (const segment of path.split('.')) {
    if (!value || typeof value !== 'object') return undefined;
    if (!Object.prototype.hasOwnProperty.call(value, segment)) return undefined;
    value = (value as Record<string, unknown>)[segment];
  }
  return value;
}

/**
 * Replaces every placeholder, left to right, in one pass. Texts, numbers
 * and truth values are written as text; a path that finds nothing, or
 * finds a record or a list, leaves the placeholder exactly as written.
 */
export function fillPlaceholders(text: string | null | undefined, context: PlaceholderContext): string {
  if (!text) return '';
  // A replacer function, so "$&" or "$1" in a value is written as is.
  return text.replace(PLACEHOLDER, (whole: string, path: string) => {
    const value = getByPath(path.trim(), context);
    if (typeof value === 'string') return value;
    if (typeof value === 'number' || typeof value === 'boolean') return String(value);
    return whole;
  });
}

/** The context of one drawing: the document with display dates and its total in the money format. */
export function buildPlaceholderContext(
  doc: RenderDocument,
  client: object | null | undefined,
  company: RenderCompany | null | undefined,
): PlaceholderContext {
  return {
    doc: {
      ...doc,
      date: formatDisplayDate(doc.date),
      dueDate: doc.dueDate ? formatDisplayDate(doc.dueDate) : '',
      total: formatCurrency(doc.grandTotal, company?.currency),
    },
    client: client ?? {},
    company: company ?? {},
  };
}
