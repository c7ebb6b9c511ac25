// E-mail template records as the messages screens take them, and new and
// duplicated ones.

import type { EmailBlock, EmailTemplate } from '../../data/records';

/** Blocks are told apart by id: one stored without a text id gets its place; one without a type has none. */
function wholeBlock(block: EmailBlock, place: number): EmailBlock {
  if (typeof block.id === 'string' && typeof block.type === 'string') return block;
  return { ...block, id: block.id ?? `block-${place}`, type: block.type ?? ('' as EmailBlock['type']) };
}

/** A template with every text it must have (the empty text where it has none) and blocks told apart. */
export function wholeEmailTemplate(template: EmailTemplate): EmailTemplate {
  return {
    ...template,
    name: template.name ?? '',
    subject: template.subject ?? '',
    bodyHtml: template.bodyHtml ?? '',
    bodyText: template.bodyText ?? '',
    blocks: template.blocks.map(wholeBlock),
  };
}

/** The templates a list shows: each whole, a record without a text id left out. */
export function wholeEmailTemplates(list: readonly EmailTemplate[]): EmailTemplate[] {
  return list.filter((template) => typeof template.id === 'string').map(wholeEmailTemplate);
}

/** One stored template whole, or null when none is stored (or it has no text id). */
export function storedEmailTemplate(stored: EmailTemplate | undefined): EmailTemplate | null {
  return stored && typeof stored.id === 'string' ? wholeEmailTemplate(stored) : null;
}

export function newEmailTemplate(id: string, now: number): EmailTemplate {
  return {
    id,
    name: 'Nueva Plantilla',
    subject: 'Sin asunto',
    bodyHtml: '',
    bodyText: '',
    blocks: [],
    createdAt: now,
    updatedAt: now,
  };
}

/** A whole copy under a new id; blocks keep their ids (they are unique within one template). */
export function duplicateEmailTemplate(source: EmailTemplate, id: string): EmailTemplate {
  return { ...source, id, name: `${source.name} (Copia)` };
}
