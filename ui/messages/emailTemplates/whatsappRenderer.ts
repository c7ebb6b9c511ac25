// The WhatsApp text of an e-mail template's blocks. Loaded on demand by the
// template editor and by the sending of a document; keep its imports small.

import type { EmailValueMap } from './emailTemplate';
import type { EmailBlock } from '../../data/records';
import { fillWhatsAppText } from './whatsappFill';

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
