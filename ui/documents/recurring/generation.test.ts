// Drafts generated from recurring models: the pure draft with a pinned clock,
// and runs against the real host (development server, SQLite).
import { useTestHost } from '../../data/testing/devHost';
import type { Document, DocumentLine } from '../types';
import { draftFromModel, generateRecurringDraft, runRecurringNow } from './generation';
import type { RecurringModel } from './model';

const line = (id: string, quantity: number, price: number, vatPct = 21): DocumentLine => ({
  id,
  description: `Servicio ${id}`,
  quantity,
  price,
  vatPct,
  discountPct: 0,
  retentionPct: 0,
});

const model = (fields: Partial<RecurringModel> = {}): RecurringModel => ({
  id: 'm-1',
  name: 'Mantenimiento Mensual',
  frequency: 'monthly',
  nextRun: Date.parse('2026-03-15T00:00:00Z'),
  active: true,
  contactId: 'c-1',
  defaultTemplateId: 't-1',
  notes: 'Pago a 30 días',
  lines: [line('l-1', 2, 50)],
  createdAt: 1,
  updatedAt: 1,
  ...fields,
});

describe('draftFromModel', () => {
  it.each([
    ['a plain day', '2026-03-05T10:00:00Z', '2026-03-05', '2026-04-04'],
    ['the last minutes of a UTC day', '2026-03-05T23:59:00Z', '2026-03-05', '2026-04-04'],
    ['a month end', '2026-01-31T12:00:00Z', '2026-01-31', '2026-03-02'],
    ['February of a leap year', '2028-02-10T08:00:00Z', '2028-02-10', '2028-03-11'],
    ['February of a common year', '2027-02-10T08:00:00Z', '2027-02-10', '2027-03-12'],
    ['a leap day', '2028-02-29T08:00:00Z', '2028-02-29', '2028-03-30'],
    ['a year end', '2026-12-15T09:00:00Z', '2026-12-15', '2027-01-14'],
  ])('on %s (%s) is dated %s and due %s', (_, instant, date, dueDate) => {
    const now = Date.parse(instant);
    expect(draftFromModel(model(), now)).toMatchObject({ date, dueDate, createdAt: now, updatedAt: now });
  });

  it('is a draft of the model with fresh ids, the model keeping its own', () => {
    const source = model();
    const draft = draftFromModel(source, Date.parse('2026-03-05T10:00:00Z'));
    expect(draft).toMatchObject({
      number: '(Borrador)',
      status: 'draft',
      contactId: 'c-1',
      templateId: 't-1',
      notes: 'Pago a 30 días',
      paidAmount: 0,
    });
    expect(draft).not.toHaveProperty('internalNotes');
    expect(draft.id).not.toBe(source.id);
    expect(draft.lines[0]).toEqual({ ...source.lines[0], id: expect.any(String) });
    expect(draft.lines[0].id).not.toBe('l-1');
    expect(source.lines[0].id).toBe('l-1');
  });

  it.each([
    ['3 × 0.1 at 21 %', [line('a', 3, 0.1)], [0.30000000000000004, 0.063, 0, 0.36300000000000004]],
    ['two rates', [line('a', 1, 100), line('b', 1, 50, 10)], [150, 26, 0, 176]],
    ['a retention of 15 %', [{ ...line('a', 1, 100), retentionPct: 15 }], [100, 21, 15, 106]],
    ['no lines', [], [0, 0, 0, 0]],
  ])('stores the unrounded totals of %s', (_, lines, [base, vat, retention, total]) => {
    const draft = draftFromModel(model({ lines }), 0);
    expect([draft.baseTotal, draft.vatTotal, draft.retentionTotal, draft.grandTotal]).toEqual([
      base,
      vat,
      retention,
      total,
    ]);
  });

  it('gives a model without a client or template a draft without them', () => {
    const bare = model();
    delete (bare as Partial<RecurringModel>).defaultTemplateId;
    (bare as Partial<RecurringModel>).contactId = undefined;
    const draft = draftFromModel(bare, 0);
    expect(draft.contactId).toBe('');
    expect(draft).not.toHaveProperty('templateId');
  });
});

describe('runRecurringNow against the host', () => {
  const host = useTestHost();
  const invoices = () => host.api.all<Document>('invoices');
  const stored = (id: string) => host.api.get<RecurringModel>('recurring_invoices', id);

  beforeEach(async () => {
    for (const table of ['invoices', 'quotes', 'recurring_invoices', 'recurring_quotes'])
      for (const r of await host.api.all(table)) await host.api.delete(table, r.id);
    await host.api.put('settings', { id: 'default' });
  });

  it('stores a draft per run, stamps the last run and leaves the next run', async () => {
    const source = model({ id: 'm-run' });
    await host.api.put('recurring_invoices', source);
    const clock = vi
      .fn<() => number>()
      .mockReturnValueOnce(Date.parse('2026-03-05T10:00:00Z'))
      .mockReturnValueOnce(Date.parse('2026-03-05T10:00:01Z'))
      .mockReturnValueOnce(Date.parse('2026-04-05T09:00:00Z'))
      .mockReturnValueOnce(Date.parse('2026-04-05T09:00:01Z'));

    expect(await runRecurringNow('invoice', 'm-run', clock)).toBe(true);
    expect(await runRecurringNow('invoice', 'm-run', clock)).toBe(true);

    const drafts = (await invoices()).sort((a, b) => a.date.localeCompare(b.date));
    expect(drafts.map((d) => [d.number, d.status, d.date, d.dueDate])).toEqual([
      ['(Borrador)', 'draft', '2026-03-05', '2026-04-04'],
      ['(Borrador)', 'draft', '2026-04-05', '2026-05-05'],
    ]);
    expect(drafts[0].id).not.toBe(drafts[1].id);
    const after = await stored('m-run');
    expect(after).toMatchObject({ nextRun: source.nextRun, lastRun: Date.parse('2026-04-05T09:00:01Z') });
    expect(after!.lines[0].id).toBe('l-1');
  });

  it('runs a paused model', async () => {
    await host.api.put('recurring_invoices', model({ id: 'm-paused', active: false }));
    expect(await runRecurringNow('invoice', 'm-paused')).toBe(true);
    expect(await invoices()).toHaveLength(1);
  });

  it('keeps quote models and their drafts apart from invoices', async () => {
    await host.api.put('recurring_quotes', model({ id: 'm-quote' }));
    expect(await runRecurringNow('invoice', 'm-quote')).toBe(false);
    expect(await runRecurringNow('quote', 'm-quote')).toBe(true);
    expect(await host.api.count('quotes')).toBe(1);
    expect(await host.api.count('invoices')).toBe(0);
  });

  it.each([
    ['the settings record is missing', 'm-here', true],
    ['the model is missing', 'm-gone', false],
  ])('generates nothing when %s', async (_, id, deleteSettings) => {
    await host.api.put('recurring_invoices', model({ id: 'm-here' }));
    if (deleteSettings) await host.api.delete('settings', 'default');
    expect(await runRecurringNow('invoice', id)).toBe(false);
    expect(await invoices()).toEqual([]);
    expect(await stored('m-here')).not.toHaveProperty('lastRun');
  });

  it('stores the draft with a creation time from the service and the unrounded totals', async () => {
    const before = Date.now();
    const id = await generateRecurringDraft('invoice', model({ lines: [line('a', 3, 0.1)] }));
    const draft = await host.api.get<Document>('invoices', id);
    expect(draft).toMatchObject({ grandTotal: 0.36300000000000004, paidAmount: 0 });
    expect(draft!.createdAt).toBeGreaterThanOrEqual(before);
  });
});
