// Recurring models: the stored pattern of a quote or invoice, the form the
// editor keeps for it, and the record a save builds from both.
import { newId } from '../../data/uuid';
import { utcDate } from '../dates';
import type { Frequency, RecurringModel } from '../../data/records';
import type { Document } from '../types';

export type { Frequency, RecurringModel } from '../../data/records';

export const FREQUENCIES: readonly { value: Frequency; label: string }[] = [
  { value: 'weekly', label: 'Semanal' },
  { value: 'monthly', label: 'Mensual' },
  { value: 'quarterly', label: 'Trimestral' },
  { value: 'annual', label: 'Anual' },
];

/** The editor's form of a model: the date field holds the text last typed, until then a number. */
export interface ModelForm {
  id?: string;
  name: string;
  frequency: Frequency | string;
  nextRun: number | string;
  active: boolean;
  createdAt?: number;
  lastRun?: number;
  /** The stored model the form was opened from: a save keeps the members the editor does not show. */
  stored?: Readonly<Record<string, unknown>>;
}

export const NEW_MODEL_NAME = 'Nueva Plantilla Recurrente';

export function newModelForm(now: number): ModelForm {
  return { name: NEW_MODEL_NAME, frequency: 'monthly', nextRun: now, active: true };
}

/** The form of a stored model; a stored model without a usable next run starts from none. */
export function formOfModel(model: RecurringModel): ModelForm {
  const form: ModelForm = {
    id: model.id,
    name: model.name ?? '',
    frequency: model.frequency ?? 'monthly',
    nextRun: typeof model.nextRun === 'number' && Number.isFinite(model.nextRun) ? model.nextRun : '',
    active: model.active !== false,
    stored: model,
  };
  if (typeof model.createdAt === 'number') form.createdAt = model.createdAt;
  if (typeof model.lastRun === 'number') form.lastRun = model.lastRun;
  return form;
}

/** The editor's form document for a stored model: its client, template, notes and lines, as a draft. */
export function documentOfModel(base: Document, model: RecurringModel): Document {
  const doc: Document = {
    ...base,
    status: 'draft',
    notes: model.notes ?? '',
    lines: Array.isArray(model.lines) ? model.lines : [],
  };
  if (typeof model.contactId === 'string') doc.contactId = model.contactId;
  if (typeof model.defaultTemplateId === 'string') doc.templateId = model.defaultTemplateId;
  return doc;
}

const DATE_TEXT = /^\d{4}-\d{2}-\d{2}$/;

/** The instant a date text names: its UTC midnight; undefined for text that names no day. */
export function utcMidnight(text: string): number | undefined {
  if (!DATE_TEXT.test(text)) return undefined;
  const ms = Date.parse(`${text}T00:00:00Z`);
  return Number.isFinite(ms) && utcDate(ms) === text ? ms : undefined;
}

/** The next run of the form as an instant; undefined while the date field names no day. */
export function nextRunInstant(nextRun: number | string): number | undefined {
  if (typeof nextRun === 'string') return utcMidnight(nextRun);
  return Number.isFinite(nextRun) ? nextRun : undefined;
}

/** What the date field shows: the text last typed, else the next run's UTC date. */
export function nextRunFieldText(nextRun: number | string): string {
  if (typeof nextRun === 'string') return nextRun;
  return Number.isFinite(nextRun) ? utcDate(nextRun) : '';
}

export type ModelProblem = 'name' | 'nextRun';

/** Why the form cannot be saved yet, if it cannot. */
export function modelProblem(form: ModelForm): ModelProblem | undefined {
  if (form.name === '') return 'name';
  if (typeof form.nextRun === 'string' && nextRunInstant(form.nextRun) === undefined) return 'nextRun';
  return undefined;
}

/**
 * The record a save stores: the stored model (if any) with the model form's
 * own fields and the form document's client, template, notes and lines laid
 * over it, so members the editor does not show (an end date, a run count, a
 * member of a newer version) are kept. A model never stored before gets a
 * fresh id and is created now.
 */
export function modelToStore(form: ModelForm, doc: Document, now: number): RecurringModel {
  const model: RecurringModel = {
    ...form.stored,
    id: form.id ?? newId(),
    name: form.name,
    frequency: form.frequency,
    nextRun: nextRunInstant(form.nextRun) ?? now,
    active: form.active !== false,
    contactId: doc.contactId ?? '',
    notes: doc.notes ?? '',
    lines: doc.lines ?? [],
    createdAt: form.createdAt ?? now,
    updatedAt: now,
  };
  if (doc.templateId !== undefined) model.defaultTemplateId = doc.templateId;
  if (form.lastRun !== undefined) model.lastRun = form.lastRun;
  return model;
}
