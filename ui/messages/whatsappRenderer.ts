// The WhatsApp text of an e-mail template's blocks. Loaded on demand by the
// template editor and by the sending of a document; keep its imports small.

import type { EmailBlock, EmailValueMap } from './emailTemplate';
import { fillMessageVariables, removeUnknownPlaceholders } from './messagePlaceholders';

export type WhatsAppRenderInput = { blocks?: EmailBlock[] | null };

const DIVIDER = '\u2500'.repeat(10);

function blockPart(block: EmailBlock): string | null {
  const content = typeof block.content === 'string' ? block.content : '';
  switch (block.type) {
    case 'heading':
      return `*${content.toUpperCase()}*`;
    case 'text':
      return /\S/.test(content) ? content : null;
    case 'divider':
      return DIVIDER;
    case 'button': {
      const href = typeof block.href === 'string' && block.href ? block.href : '#';
      return `[${content || 'Ver documento'}]\n👉 ${href}`;
    }
    default:
      return null;
  }
}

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

/**
 * The blocks as a plain message (headings in WhatsApp bold, buttons as a
 * label and a link), with placeholders of names that `values` lacks removed
 * and the others filled in one pass; the result is trimmed.
 */
export function generateWhatsAppText(template: WhatsAppRenderInput, values: EmailValueMap): string {
  const blocks = Array.isArray(template.blocks) ? template.blocks : [];
  const parts: string[] = [];
  for (const block of blocks) {
    const part = block && typeof block === 'object' ? blockPart(block) : null;
    if (part !== null) parts.push(part);
  }
  return fillWhatsAppText(parts.join('\n\n'), values).trim();
}
