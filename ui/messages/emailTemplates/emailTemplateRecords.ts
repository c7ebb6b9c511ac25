// New and duplicated e-mail template records.

import type { EmailTemplate } from '../../data/records';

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
