// Records of the recurring models' tables: the stored pattern of a quote or
// invoice that a run turns into a draft.
import type { DocumentLine } from './document';

export type Frequency = 'weekly' | 'monthly' | 'quarterly' | 'annual';

export interface RecurringModel {
  id: string;
  name: string;
  frequency: Frequency | string;
  /** The next generation day in ms; shown and stored, never acted upon by time. */
  nextRun: number;
  lastRun?: number;
  active: boolean;
  contactId: string;
  defaultTemplateId?: string;
  notes: string;
  lines: DocumentLine[];
  createdAt: number;
  updatedAt: number;
  [key: string]: unknown;
}
