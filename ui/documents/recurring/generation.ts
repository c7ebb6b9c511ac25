// Generation of documents from recurring models: only ever started by the
// user ("Ejecutar Ahora"); nothing runs models by time.
import { settingsApi } from '../../data/api';
import { newId } from '../../data/uuid';
import { in30DaysUtc, todayUtc } from '../dates';
import { documentService } from '../documentService';
import { computeDocumentTotals } from '../totals';
import { DRAFT_NUMBER, type Document, type DocumentKind } from '../types';
import type { RecurringModel } from './model';
import { recurringService } from './recurringService';

export type Clock = () => number;

/**
 * The draft a model makes at `now`: the model's client, template, notes and
 * lines (each line with a fresh id), dated today in UTC and due 30 days later.
 * Its totals are the unrounded sums of the lines.
 */
export function draftFromModel(model: RecurringModel, now: number): Document {
  const lines = (Array.isArray(model.lines) ? model.lines : []).map((line) => ({ ...line, id: newId() }));
  const totals = computeDocumentTotals(lines);
  const doc: Document = {
    id: newId(),
    number: DRAFT_NUMBER,
    date: todayUtc(now),
    dueDate: in30DaysUtc(now),
    status: 'draft',
    contactId: model.contactId ?? '',
    lines,
    notes: model.notes ?? '',
    baseTotal: totals.base,
    vatTotal: totals.vat,
    retentionTotal: totals.retention,
    grandTotal: totals.total,
    paidAmount: 0,
    createdAt: now,
    updatedAt: now,
  };
  if (model.defaultTemplateId !== undefined) doc.templateId = model.defaultTemplateId;
  return doc;
}

/** Stores a new draft made from the model; answers the draft's id. */
export async function generateRecurringDraft(
  kind: DocumentKind,
  model: RecurringModel,
  clock: Clock = Date.now,
): Promise<string> {
  return documentService(kind).add(draftFromModel(model, clock()));
}

/**
 * Runs a model once: stores one draft and stamps the model's lastRun. Answers
 * false, generating nothing, when the settings record or the model is missing.
 * The model's `active` flag and `nextRun` are left as they are. A failure
 * rejects; a draft already stored stays stored.
 */
export async function runRecurringNow(
  kind: DocumentKind,
  modelId: string,
  clock: Clock = Date.now,
): Promise<boolean> {
  if (!(await settingsApi.get())) return false;
  const models = recurringService(kind);
  const model = await models.get(modelId);
  if (!model) return false;
  await generateRecurringDraft(kind, model, clock);
  await models.update(modelId, { lastRun: clock() });
  return true;
}
