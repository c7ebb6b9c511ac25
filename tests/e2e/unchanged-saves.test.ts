// A save writes the user's edits over the record as stored: members an editor
// does not show survive it, a field the user did not touch is written back as
// stored, and opening an editor without an edit changes nothing. Each editor
// saves a record carrying such members unchanged, read back member by member.
import { describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { placeholderPassThroughValues } from '../../ui/messages/emailTemplates/emailTemplate';
import { renderEmailHtml } from '../../ui/messages/emailTemplates/renderEmailHtml';
import { useApp } from './support';

type Fields = Record<string, unknown>;

const app = useApp('/settings');
const page = () => app.page;

describe('the recurring editor', () => {
  const CLIENT = storedContact('c-rec', { name: 'Cliente Recurrente SL' });
  const MODEL = {
    id: 'm-kept',
    name: 'Cuota con fin',
    frequency: 'monthly',
    nextRun: Date.UTC(2026, 5, 1),
    lastRun: Date.UTC(2026, 4, 1),
    active: true,
    contactId: CLIENT.id,
    notes: 'Cuota',
    lines: [
      {
        id: 'l-1',
        description: 'Cuota',
        quantity: 1,
        price: 50,
        vatPct: 21,
        discountPct: 0,
        retentionPct: 0,
        unit: 'ud',
      },
    ],
    createdAt: 1_700_000_000_000,
    updatedAt: 1_700_000_000_000,
    endDate: '2027-12-31',
    runCount: 4,
    fromNewerVersion: { reminders: [3, 1] },
  };

  it('"Guardar Plantilla" unchanged keeps every member of the stored model', async () => {
    await app.api.seed({ contacts: [CLIENT], recurring_invoices: [MODEL] });
    await app.ui.open('/invoices');
    await app.ui.click('Recurrentes');
    const row = page().getByTestId('recurring-row').filter({ hasText: MODEL.name });
    await app.ui.within(row).click('Editar');
    const editor = page().getByTestId('document-editor');
    await editor.getByText('Plantilla Recurrente: Factura').waitFor();
    await expect.poll(() => app.ui.field('Nombre del Modelo').inputValue()).toBe(MODEL.name);
    expect(await app.ui.toastAfter(() => app.ui.click('Guardar Plantilla'))).toBe(
      'Plantilla recurrente guardada',
    );
    const stored = (await app.api.get<Fields>('recurring_invoices', MODEL.id))!;
    const { updatedAt, ...rest } = stored;
    expect(updatedAt).toBeGreaterThan(MODEL.updatedAt);
    const { updatedAt: _before, ...kept } = MODEL;
    expect(rest).toEqual(kept);
  });
});

describe('the e-mail template editor', () => {
  const blocks = (fontSize: unknown, bold: unknown) => [
    { id: 'b-1', type: 'heading', content: 'Hola', styles: { align: 'left', fontSize, bold, paddingY: 12 } },
    { id: 'b-2', type: 'text', content: 'Texto', styles: { fontSize, paddingX: 16 } },
  ];
  const template = (id: string, bodyHtml: string) => ({
    id,
    name: `Plantilla ${id}`,
    subject: 'Asunto',
    bodyHtml,
    bodyText: '',
    blocks: blocks('14', 'true'),
    createdAt: 1_700_000_000_000,
    updatedAt: 1_700_000_000_000,
  });
  // The HTML of its blocks as the editor reads them: "14" is 14 and "true" true.
  const html = renderEmailHtml(
    { ...template('x', ''), blocks: blocks(14, true) } as Parameters<typeof renderEmailHtml>[0],
    placeholderPassThroughValues,
  );

  async function openAndWait(id: string) {
    await app.ui.open(`/settings/email-templates/${id}`);
    await app.ui.expectText('Editor Omnicanal');
    await expect.poll(() => page().getByTestId('email-canvas').locator('.msg-block').count()).toBe(2);
    // Well past the editor's pause before it saves.
    await new Promise((r) => setTimeout(r, 2_000));
  }

  it('opened and left untouched, changes nothing stored', async () => {
    const stored = template('et-same', html);
    await app.api.seed({ email_templates: [stored] });
    await openAndWait(stored.id);
    expect(await app.api.get('email_templates', stored.id)).toEqual(stored);
  });

  it('saving an HTML that is not that of its blocks keeps the styles stored as text, as their values', async () => {
    const stored = template('et-stale', '<p>otro programa</p>');
    await app.api.seed({ email_templates: [stored] });
    await openAndWait(stored.id);
    const saved = (await app.api.get<Fields>('email_templates', stored.id))!;
    expect(saved.bodyHtml).toBe(html);
    expect(saved.blocks).toEqual(blocks(14, true));
    expect(saved).toMatchObject({ name: stored.name, subject: stored.subject, createdAt: stored.createdAt });
  });
});

describe('the settings page', () => {
  const SETTINGS = {
    id: 'default',
    companyName: 'Mayor SL',
    address: 'C/ Mayor 3\n2º B',
    zip: '28001',
    city: 'Madrid',
    legalTerms: 'Pago a 30 días',
    updatedAt: 1_700_000_000_000,
  };
  const stored = async () => (await app.api.get<Fields>('settings', 'default'))!;

  async function save() {
    const before = (await stored()).updatedAt;
    await app.ui.click('Guardar Configuración');
    await expect.poll(async () => (await stored()).updatedAt, { timeout: 10_000 }).not.toBe(before);
  }

  it('an unchanged "Guardar Configuración" writes every field back as stored', async () => {
    await app.api.put('settings', SETTINGS);
    await app.ui.open('/settings');
    await expect.poll(() => app.ui.field('Nombre Comercial').inputValue()).toBe('Mayor SL');
    await save();
    const { updatedAt: _at, ...kept } = SETTINGS;
    expect(await stored()).toMatchObject(kept);
  });

  it('a save after editing one field writes that field and keeps the others as stored', async () => {
    await app.ui.fill('Ciudad', 'Alcalá de Henares');
    await save();
    expect(await stored()).toMatchObject({
      address: SETTINGS.address,
      zip: '28001',
      city: 'Alcalá de Henares',
    });
  });
});
