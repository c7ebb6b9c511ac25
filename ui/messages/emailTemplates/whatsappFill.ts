// Filling the variables of a WhatsApp text: the rules that the generated
// text and the editor's phone mock-up share.

import type { EmailValueMap } from './emailTemplate';
import { fillMessageVariables, removeUnknownPlaceholders } from './messagePlaceholders';

/** Markup tags out of an amount or a date: "<" up to the next ">", or to the end. */
function stripTags(value: string): string {
  return value.replace(/<[^>]*>?/g, '');
}

function prepareValue(name: string, value: string): string {
  if (name === 'doc_total' || name === 'doc_fecha') return stripTags(value);
  // The link always stands on a line of its own, so WhatsApp makes it clickable.
  if (name === 'doc_link') return `\n${value.trim()}`;
  return value;
}

/**
 * A WhatsApp text with its variables filled: placeholders of names that
 * `values` lacks are removed, the others filled in one pass (the total and
 * the date without markup, the link on a line of its own). Nothing is trimmed.
 */
export function fillWhatsAppText(text: string, values: EmailValueMap): string {
  return fillMessageVariables(removeUnknownPlaceholders(text, values), values, prepareValue);
}
