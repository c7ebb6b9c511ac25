// Dates typed day first, as a person in Spain types them, into every date
// field against the real host: what each field stores, and an impossible
// date refused with its message instead of being stored or dropped.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { storedContact, storedExpense, storedInvoice } from '../helpers/records';
import { useApp } from './support';
import type { Ui } from './ui';

interface Stored {
  id: string;
  [field: string]: unknown;
}

const CLIENT = storedContact('c-fechas', { name: 'Vidrios Norte SL' });
const invoice = (id: string, number: string, fields: Record<string, unknown>) =>
  storedInvoice(id, { number, contactId: CLIENT.id, ...fields });
const expense = (id: string, date: string, concept: string) => storedExpense(id, { date, concept });
const IMPOSSIBLE = 'La fecha 31/02/2026 no existe';

const app = useApp('/');
let page: Page;
let ui: Ui;

beforeAll(async () => {
  ({ page, ui } = app);
  await app.api.seed({
    contacts: [CLIENT],
    settings: [{ id: 'default', companyName: 'Taller Ostrel' }],
    invoices: [
      invoice('inv-sent', 'F2026-001', { status: 'sent', paidAmount: 0 }),
      invoice('inv-paid', 'F2026-002', { status: 'paid', paidAmount: 121, paidDate: '2026-03-05' }),
    ],
    expenses: [expense('e-papel', '2026-03-10', 'Papel'), expense('e-tinta', '2026-03-20', 'Tinta')],
  });
});

const editor = () => page.getByTestId('document-editor');
const all = (table: string) => app.api.all<Stored>(table);

/** Types into a field as a person does: select what it holds, erase it, type the keys. */
async function typeInto(field: Locator, text: string) {
  await field.click();
  await field.press('Control+A');
  await field.press('Backspace');
  await field.pressSequentially(text);
}

describe('the document editor', () => {
  it('stores the date and due date typed day first, and shows them in full once left', async () => {
    await ui.open('/invoices');
    await ui.click('Nuevo');
    await editor().getByText('Nuevo Factura').waitFor();
    await ui.select('Seleccionar Cliente', CLIENT.name);
    await typeInto(ui.field('Fecha'), '15/03/2026');
    await typeInto(ui.field('Vencimiento *'), '14-4-26');
    await ui.field('Fecha').click();
    expect(await ui.field('Vencimiento *').inputValue()).toBe('14/04/2026');
    expect(await ui.toastAfter(() => ui.click('Guardar'))).toBe('Borrador guardado');

    const saved = (await all('invoices')).find((d) => d.status === 'draft')!;
    expect(saved).toMatchObject({ date: '2026-03-15', dueDate: '2026-04-14' });
  });

  it('refuses to save an impossible date, names it under the field and stores nothing', async () => {
    await ui.open('/invoices/inv-sent');
    await editor().getByText('Documento F2026-001').waitFor();
    await ui.click('Habilitar Edición');
    await typeInto(ui.field('Fecha'), '31/02/2026');
    await ui.field('Vencimiento *').click();
    await ui.expectText(IMPOSSIBLE);
    expect(await ui.toastAfter(() => ui.click('Guardar'))).toContain('Hay una fecha que no existe');
    expect(await app.api.get<Stored>('invoices', 'inv-sent')).toMatchObject({
      status: 'sent',
      date: '2026-03-02',
    });
  });

  it('stores the payment date of a paid invoice', async () => {
    await ui.open('/invoices/inv-paid');
    await editor().getByText('Documento F2026-002').waitFor();
    expect(await ui.field('Fecha de Pago').inputValue()).toBe('05/03/2026');
    await typeInto(ui.field('Fecha de Pago'), '2/4/2026');
    expect(await ui.toastAfter(() => ui.click('Guardar'))).toBe('Borrador guardado');
    expect(await app.api.get<Stored>('invoices', 'inv-paid')).toMatchObject({ paidDate: '2026-04-02' });
  });

  it('registers a payment on the date typed', async () => {
    await ui.open('/invoices/inv-sent');
    await editor().getByText('Documento F2026-001').waitFor();
    await ui.click('Registrar Cobro');
    await typeInto(ui.dialog.field('Fecha de Cobro'), '20/03/2026');
    expect(await ui.toastAfter(() => ui.dialog.click('Registrar Cobro'))).toBe('Factura marcada como PAGADA');
    const [payment] = (await all('payments')).filter((p) => p.invoiceId === 'inv-sent');
    expect(payment.date).toBe('2026-03-20');
  });

  it('keeps the next run of a recurring model as the UTC midnight of the day typed', async () => {
    await ui.open('/invoices');
    await ui.click('Recurrentes');
    await ui.click('Nuevo');
    await editor().getByText('Plantilla Recurrente: Factura').waitFor();
    await ui.fill('Nombre del Modelo', 'Cuota mensual');
    await ui.select('Seleccionar Cliente', CLIENT.name);
    await typeInto(ui.field('Próxima Ejecución (Día de generación)'), '15/03/2026');
    await expect
      .poll(() => editor().getByTestId('schedule-sentence').textContent())
      .toBe('Generación mensual, el día 15 de cada mes.');
    expect(await ui.toastAfter(() => ui.click('Guardar Plantilla'))).toBe('Plantilla recurrente guardada');
    const [model] = await all('recurring_invoices');
    expect(model.nextRun).toBe(Date.UTC(2026, 2, 15));
  });
});

describe('the expenses page', () => {
  const dialog = () => page.getByRole('dialog');
  const concepts = () => page.getByTestId('expense-row').locator('td:nth-child(2) > div:last-child');
  const filter = (label: string) => page.locator('.ex-filters').getByLabel(label, { exact: true });

  it('records an expense on the date typed', async () => {
    await ui.open('/expenses');
    await ui.click('Registrar Gasto');
    await typeInto(ui.dialog.field('Fecha'), '05/03/2025');
    await ui.dialog.fill('Concepto / Descripción', 'Sobres');
    await ui.dialog.fill('Base Imponible', '4');
    expect(await ui.toastAfter(() => ui.dialog.click('Guardar Gasto'))).toBe('Gasto registrado');
    expect((await all('expenses')).find((e) => e.concept === 'Sobres')?.date).toBe('2025-03-05');
  });

  it('keeps the form open on an impossible date, with its message, and stores nothing', async () => {
    await ui.click('Registrar Gasto');
    await typeInto(ui.dialog.field('Fecha'), '31/02/2026');
    await ui.dialog.fill('Concepto / Descripción', 'Grapas');
    await ui.dialog.fill('Base Imponible', '2');
    await ui.dialog.click('Guardar Gasto');
    await ui.dialog.expectText(IMPOSSIBLE);
    expect(await ui.dialog.field('Fecha').evaluate((el: HTMLInputElement) => el.validationMessage)).toBe(
      IMPOSSIBLE,
    );
    expect((await all('expenses')).some((e) => e.concept === 'Grapas')).toBe(false);
    await ui.dialog.click('Cancelar');
    await dialog().waitFor({ state: 'detached' });
  });

  it.each([
    ['Desde', ['Tinta']],
    ['Hasta', ['Papel', 'Sobres']],
  ])('filters from the day typed into "%s"', async (label, shown) => {
    await ui.open('/expenses');
    await typeInto(filter(label), '15/03/2026');
    await expect.poll(async () => (await concepts().allTextContents()).sort()).toEqual(shown);
  });
});
