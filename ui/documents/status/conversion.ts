// Converting an accepted quote: the template the dialog starts with, how the
// choice names each template, and the new draft invoice built from the quote.
import { newId } from '../../data/uuid';
import { todayUtc } from '../dates';
import type { EditorTemplate } from '../editorForm';
import { DRAFT_NUMBER, type Document } from '../types';

/** The default invoice template, else the first one, else none. */
export function preselectedTemplate(invoiceTemplates: readonly EditorTemplate[]): string {
  return (invoiceTemplates.find((t) => t.isDefault === true) ?? invoiceTemplates[0])?.id ?? '';
}

/** The template's name, a space, and "(Por defecto)" for the default one. */
export function templateChoiceLabel(template: EditorTemplate): string {
  return `${template.name ?? ''} ${template.isDefault === true ? '(Por defecto)' : ''}`;
}

/**
 * Everything of the quote is copied (client, lines with their ids, totals,
 * due date, notes, internal notes); the invoice is a new draft of today that
 * remembers the quote it came from.
 */
export function convertedInvoice(quote: Document, templateId: string, now: number): Document {
  return {
    ...quote,
    id: newId(),
    number: DRAFT_NUMBER,
    templateId,
    date: todayUtc(),
    status: 'draft',
    quoteId: quote.id,
    createdAt: now,
    updatedAt: now,
  };
}
