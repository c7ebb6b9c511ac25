// The model form and the record a save stores from it.
import { blankForm } from '../editorForm';
import type { Document } from '../types';
import {
  documentOfModel,
  formOfModel,
  modelProblem,
  modelToStore,
  newModelForm,
  nextRunFieldText,
  utcMidnight,
  type ModelForm,
  type RecurringModel,
} from './model';

const NOW = Date.parse('2026-03-05T10:15:00Z');
const LINE = {
  id: 'l-1',
  description: 'Mantenimiento',
  quantity: 1,
  price: 50,
  vatPct: 21,
  discountPct: 0,
  retentionPct: 0,
};
const doc = (fields: Partial<Document> = {}): Document => ({ ...blankForm(), lines: [LINE], ...fields });

describe('utcMidnight', () => {
  it.each([
    ['2026-03-15', Date.parse('2026-03-15T00:00:00Z')],
    ['2028-02-29', Date.parse('2028-02-29T00:00:00Z')],
    ['2026-12-31', Date.parse('2026-12-31T00:00:00Z')],
    ['2027-02-29', undefined],
    ['2026-04-31', undefined],
    ['', undefined],
    ['15/03/2026', undefined],
  ])('%s gives %s', (text, ms) => {
    expect(utcMidnight(text)).toBe(ms);
  });
});

describe('modelProblem', () => {
  const form = (changes: Partial<ModelForm>): ModelForm => ({ ...newModelForm(NOW), ...changes });
  it.each([
    ['a new model', {}, undefined],
    ['a typed date', { nextRun: '2026-04-01' }, undefined],
    ['an empty name', { name: '' }, 'name'],
    ['an emptied date', { nextRun: '' }, 'nextRun'],
    ['a date that names no day', { nextRun: '2026-02-30' }, 'nextRun'],
  ])('%s: %s', (_, changes, problem) => {
    expect(modelProblem(form(changes))).toBe(problem);
  });
});

describe('modelToStore', () => {
  it('stores a new model under a fresh id, created now, with the form document client, template, notes and lines', () => {
    const model = modelToStore(
      newModelForm(NOW),
      doc({ contactId: 'c-1', templateId: 't-1', notes: 'Gracias' }),
      NOW,
    );
    expect(model).toEqual({
      id: expect.stringMatching(/^[0-9a-f-]{36}$/),
      name: 'Nueva Plantilla Recurrente',
      frequency: 'monthly',
      nextRun: NOW,
      active: true,
      contactId: 'c-1',
      defaultTemplateId: 't-1',
      notes: 'Gracias',
      lines: [LINE],
      createdAt: NOW,
      updatedAt: NOW,
    });
  });

  it('keeps a stored model its id, creation time and last run', () => {
    const stored: ModelForm = {
      id: 'm-1',
      name: 'Hosting',
      frequency: 'annual',
      nextRun: 1,
      active: false,
      createdAt: 100,
      lastRun: 200,
    };
    expect(modelToStore(stored, doc(), NOW)).toMatchObject({
      id: 'm-1',
      createdAt: 100,
      lastRun: 200,
      updatedAt: NOW,
      active: false,
    });
  });

  it('keeps every member of the stored model the editor does not show', () => {
    const stored = {
      id: 'm-3',
      name: 'Cuota',
      frequency: 'monthly',
      nextRun: 1,
      active: true,
      contactId: 'c-1',
      notes: '',
      lines: [LINE],
      createdAt: 100,
      updatedAt: 150,
      endDate: '2027-12-31',
      runCount: 4,
      futureMember: { kept: [1] },
    } as RecurringModel;
    const form = { ...formOfModel(stored), name: 'Cuota mensual' };
    expect(modelToStore(form, documentOfModel(doc(), stored), NOW)).toEqual({
      ...stored,
      name: 'Cuota mensual',
      updatedAt: NOW,
    });
  });

  it.each([
    ['a typed date', '2026-04-30', Date.parse('2026-04-30T00:00:00Z')],
    ['a number never edited', 1_700_000_000_000, 1_700_000_000_000],
  ])('takes the next run from %s', (_, nextRun, stored) => {
    expect(modelToStore({ ...newModelForm(NOW), nextRun }, doc(), NOW).nextRun).toBe(stored);
  });

  it('stores a model without a client with an empty client and no template', () => {
    const model = modelToStore(newModelForm(NOW), doc(), NOW);
    expect(model.contactId).toBe('');
    expect(model).not.toHaveProperty('defaultTemplateId');
  });
});

describe('the date field', () => {
  it.each([
    ['a stored next run', Date.parse('2026-03-15T00:00:00Z'), '2026-03-15'],
    ['the creation instant late in the UTC day', Date.parse('2026-03-15T23:59:00Z'), '2026-03-15'],
    ['the text last typed', '2026-0', '2026-0'],
    ['an emptied field', '', ''],
    ['a next run that is no number', Number.NaN, ''],
  ])('shows %s as "%s"', (_, nextRun, text) => {
    expect(nextRunFieldText(nextRun)).toBe(text);
  });

  it('opens a stored model whose next run was lost as an empty field', () => {
    const broken = { id: 'm-2', name: 'Roto', nextRun: null } as unknown as RecurringModel;
    expect(formOfModel(broken)).toMatchObject({ nextRun: '', frequency: 'monthly', active: true });
  });
});
