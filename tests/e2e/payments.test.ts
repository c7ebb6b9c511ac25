// Payments, status actions and the conversion of a quote in Chromium against
// the development server; every record is read back through the host.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { storedContact, storedInvoice, storedTemplate } from '../helpers/records';
import { useApp } from './support';
import type { Ui } from './ui';

interface StoredDocument {
  id: string;
  number: string;
  status: string;
  contactId?: string;
  templateId?: string;
  date: string;
  dueDate?: string;
  lines: { id: string; description: string }[];
  grandTotal: number;
  paidAmount?: number;
  paidDate?: string;
  quoteId?: string;
  notes?: string;
  createdAt?: number;
  updatedAt?: number;
}
interface StoredPayment {
  id: string;
  invoiceId: string;
  date: string;
  amount: number;
  method: string;
  reference: string;
  createdAt: number;
  updatedAt: number;
}

const CLIENT = storedContact('c-pagos', { name: 'Carpintería Ribera SL' });
const TODAY = new Date().toISOString().slice(0, 10);

/** An issued document of 121.00 (100 at 21 %) for the client. */
const issued = (id: string, number: string, fields: Partial<StoredDocument> = {}) =>
  storedInvoice(id, { number, contactId: CLIENT.id, ...fields }) as unknown as StoredDocument;

const app = useApp('/invoices');
let page: Page;
let ui: Ui;

const editor = () => page.getByTestId('document-editor');
const stored = (table: 'invoices' | 'quotes', id: string) => app.api.get<StoredDocument>(table, id);
const paymentsOf = async (invoiceId: string) =>
  (await app.api.all<StoredPayment>('payments')).filter((p) => p.invoiceId === invoiceId);

async function openDocument(table: 'invoices' | 'quotes', doc: StoredDocument) {
  await app.api.put(table, doc);
  await ui.open(`/${table}/${doc.id}`);
  await editor().getByText(`Documento ${doc.number}`).waitFor();
}

/** Opens the payment form, types the amount (and the date), and registers it; answers the first toast. */
async function pay(amount: string | null, date?: string): Promise<string> {
  await ui.click('Registrar Cobro');
  if (amount !== null) await ui.dialog.fill('Importe a Cobrar', amount);
  if (date) await ui.dialog.fill('Fecha de Cobro', date);
  return ui.toastAfter(() => ui.dialog.click('Registrar Cobro'));
}

beforeAll(async () => {
  ({ page, ui } = app);
  await app.api.put('contacts', CLIENT);
  await app.api.put('settings', { id: 'default', companyName: 'Ribera' });
});

describe('registering payments', () => {
  const invoice = issued('inv-pagos', 'F2026-010');

  it('a partial payment typed with a comma keeps the invoice open', async () => {
    await openDocument('invoices', invoice);
    await ui.click('Registrar Cobro');
    expect(await ui.dialog.field('Importe a Cobrar').inputValue()).toBe('121');
    expect(await ui.dialog.field('Fecha de Cobro').inputValue()).toBe(TODAY.split('-').reverse().join('/'));
    expect(await page.getByTestId('payment-pending').textContent()).toBe('121.00 €');
    await ui.dialog.fill('Importe a Cobrar', '50,00');
    await ui.dialog.select('Método de Pago', 'Efectivo');
    expect(await ui.toastAfter(() => ui.dialog.click('Registrar Cobro'))).toBe('Cobro parcial registrado');
    await page.getByRole('dialog').waitFor({ state: 'detached' });

    expect(await stored('invoices', invoice.id)).toMatchObject({ paidAmount: 50, status: 'sent' });
    expect(await stored('invoices', invoice.id)).not.toHaveProperty('paidDate');
    const [payment] = await paymentsOf(invoice.id);
    expect(payment).toEqual({
      id: expect.any(String),
      invoiceId: invoice.id,
      date: TODAY,
      amount: 50,
      method: 'cash',
      reference: 'F2026-010',
      createdAt: expect.any(Number),
      updatedAt: expect.any(Number),
    });
    await expect.poll(() => editor().getByTestId('paid-amount').textContent()).toBe('50.00 €');
    await expect.poll(() => editor().getByTestId('pending-amount').textContent()).toBe('71.00 €');
  });

  it('the proposed rest settles it on the chosen date, with the method kept', async () => {
    await ui.click('Registrar Cobro');
    expect(await ui.dialog.field('Importe a Cobrar').inputValue()).toBe('71');
    expect(await ui.dialog.field('Método de Pago').inputValue()).toBe('cash');
    await ui.dialog.fill('Fecha de Cobro', '2026-03-20');
    expect(await ui.toastAfter(() => ui.dialog.click('Registrar Cobro'))).toBe('Factura marcada como PAGADA');
    await expect.poll(() => editor().getByTestId('status-pill').textContent()).toBe('Pagado');
    await expect.poll(() => ui.button('Registrar Cobro').count()).toBe(0);

    expect(await stored('invoices', invoice.id)).toMatchObject({
      paidAmount: 121,
      paidDate: '2026-03-20',
      status: 'paid',
    });
    const payments = await paymentsOf(invoice.id);
    expect(payments.map((p) => [p.amount, p.date]).sort()).toEqual([
      [50, TODAY],
      [71, '2026-03-20'],
    ]);
  });

  it('a payment leaving one cent pending settles the invoice', async () => {
    const cent = issued('inv-centimo', 'F2026-011');
    await openDocument('invoices', cent);
    expect(await pay('120,99')).toBe('Factura marcada como PAGADA');
    expect(await stored('invoices', cent.id)).toMatchObject({ paidAmount: 120.99, status: 'paid' });
  });

  it('a partial payment on an overdue invoice sets it back to sent and removes its paid date', async () => {
    const overdue = issued('inv-vencida', 'F2026-012', {
      status: 'overdue',
      paidAmount: 10,
      paidDate: '2026-03-05',
    });
    await openDocument('invoices', overdue);
    expect(await pay('5')).toBe('Cobro parcial registrado');
    const after = await stored('invoices', overdue.id);
    expect(after).toMatchObject({ paidAmount: 15, status: 'sent' });
    expect(after).not.toHaveProperty('paidDate');
  });

  it.each([
    ['an empty amount', '', 'Indica el importe cobrado'],
    ['a zero amount', '0', 'El importe a cobrar debe ser mayor que cero'],
    ['a negative amount', '-5', 'El importe a cobrar debe ser mayor que cero'],
  ])('refuses %s and writes nothing', async (_case, amount, toast) => {
    const doc = issued(`inv-refuse-${amount || 'empty'}`, 'F2026-013');
    await openDocument('invoices', doc);
    expect(await pay(amount)).toBe(toast);
    await expect.poll(() => page.getByRole('dialog').count()).toBe(1);
    expect(await paymentsOf(doc.id)).toEqual([]);
    expect(await stored('invoices', doc.id)).toMatchObject({ status: 'sent' });
    await ui.dialog.click('Cancelar');
  });

  it('takes the payment back when the invoice cannot be updated', async () => {
    const doc = issued('inv-borrada', 'F2026-014');
    await openDocument('invoices', doc);
    // Removed behind the page's back: the payment is written, the invoice update finds no record.
    await app.api.delete('invoices', doc.id);
    expect(await pay('121')).toBe('Error al registrar el cobro');
    await expect.poll(() => page.getByRole('dialog').count()).toBe(1);
    expect(await paymentsOf(doc.id)).toEqual([]);
    await ui.dialog.click('Cancelar');
  });

  it('says so when the payment cannot be taken back either', async () => {
    const doc = issued('inv-sin-retirar', 'F2026-015');
    await openDocument('invoices', doc);
    await app.api.delete('invoices', doc.id);
    // The host also refuses to remove the payment.
    await page.route('**/ipc', async (route) => {
      const body = route.request().postDataJSON() as { cmd?: string };
      if (body.cmd !== 'db_delete') return route.fallback();
      return route.fulfill({
        contentType: 'application/json',
        body: JSON.stringify({ ok: false, error: 'disk I/O error' }),
      });
    });
    try {
      expect(await pay('121')).toBe(
        'Error al registrar el cobro: la factura no se actualizó y el cobro guardado no se pudo retirar',
      );
    } finally {
      await page.unroute('**/ipc');
    }
    expect(await paymentsOf(doc.id)).toHaveLength(1);
    await ui.dialog.click('Cancelar');
  });
});

describe('one total for a document', () => {
  // The stored grandTotal is the document's total: the list, the editor, the
  // payment form and its settle check all go by it, whatever its lines add up to.
  it.each([
    [
      'stored with 121 and no lines (as an import gives)',
      'F2026-051',
      { lines: [], baseTotal: 100, vatTotal: 21, grandTotal: 121 },
      '121.00 €',
      '10',
      'Cobro parcial registrado',
    ],
    [
      'whose lines add up to 121 but stored with 100',
      'F2026-052',
      { grandTotal: 100, baseTotal: 100, vatTotal: 0 },
      '100.00 €',
      null,
      'Factura marcada como PAGADA',
    ],
  ])('an invoice %s', async (_case, number, fields, total, amount, toast) => {
    const doc = issued(`inv-${number}`, number, fields);
    await app.api.put('invoices', doc);
    await ui.open('/invoices');
    const row = page.getByTestId('document-row').filter({ hasText: doc.number });
    await expect.poll(() => row.innerText()).toContain(total);
    await row.click();
    await editor().getByText(`Documento ${doc.number}`).waitFor();
    await expect.poll(() => editor().getByTestId('grand-total').textContent()).toBe(total);

    await ui.click('Registrar Cobro');
    await expect
      .poll(() => page.getByTestId('payment-summary').innerText())
      .toMatch(new RegExp(`Total Factura:\\s+${total}`));
    if (amount !== null) await ui.dialog.fill('Importe a Cobrar', amount);
    expect(await ui.toastAfter(() => ui.dialog.click('Registrar Cobro'))).toBe(toast);
    expect((await stored('invoices', doc.id))!.grandTotal).toBe(fields.grandTotal);
  });
});

describe('status actions', () => {
  it('"Anular" stores void and shows the stamp', async () => {
    const doc = issued('inv-anular', 'F2026-020');
    await openDocument('invoices', doc);
    expect(await ui.toastAfter(() => ui.click('Anular'))).toBe('Estado actualizado a: VOID');
    await editor().getByText('ANULADA / VOID').waitFor();
    expect(await stored('invoices', doc.id)).toMatchObject({ status: 'void' });
  });

  it('"Rechazar" stores rejected', async () => {
    const quote = issued('quo-rechazar', 'P2026-020');
    await openDocument('quotes', quote);
    expect(await ui.toastAfter(() => ui.click('Rechazar'))).toBe('Estado actualizado a: REJECTED');
    await expect.poll(() => editor().getByTestId('status-pill').textContent()).toBe('Rechazado');
    expect(await stored('quotes', quote.id)).toMatchObject({ status: 'rejected' });
  });

  it('keeps the form as it was when the status cannot be stored', async () => {
    const quote = issued('quo-borrado', 'P2026-021');
    await openDocument('quotes', quote);
    await app.api.delete('quotes', quote.id);
    expect(await ui.toastAfter(() => ui.click('Aceptar'))).toBe('Error al actualizar el estado');
    expect(await editor().getByTestId('status-pill').textContent()).toBe('Pendiente');
    expect(await ui.button('Aceptar').count()).toBe(1);
  });
});

describe('converting a quote', () => {
  const invoicesFrom = async (quoteId: string) =>
    (await app.api.all<StoredDocument>('invoices')).filter((d) => d.quoteId === quoteId);

  it('stops with "Selecciona una plantilla" while there is no invoice template', async () => {
    const quote = issued('quo-sin-plantilla', 'P2026-030', { status: 'accepted' });
    await openDocument('quotes', quote);
    await ui.click('Convertir a Factura');
    expect(await ui.toastAfter(() => ui.dialog.click('Confirmar y Crear Factura'))).toBe(
      'Selecciona una plantilla',
    );
    expect(await invoicesFrom(quote.id)).toEqual([]);
    await ui.dialog.click('Cancelar');
  });

  it('accepts a quote and converts it into a draft invoice that links back to it', async () => {
    await app.api.seed({
      templates: [
        storedTemplate('tpl-sobria', { name: 'Sobria' }),
        storedTemplate('tpl-clasica', { name: 'Clásica', isDefault: true }),
      ],
    });
    const quote = issued('quo-convertir', 'P2026-031', { notes: 'Montaje incluido' });
    await openDocument('quotes', quote);
    expect(await ui.toastAfter(() => ui.click('Aceptar'))).toBe('Estado actualizado a: ACCEPTED');
    expect(await stored('quotes', quote.id)).toMatchObject({ status: 'accepted' });

    await ui.click('Convertir a Factura');
    await ui.dialog.expectText('Se generará una nueva factura en Borrador.');
    const choice = ui.dialog.field('Selecciona la plantilla de diseño para la factura:');
    expect(await choice.inputValue()).toBe('tpl-clasica');
    expect(await choice.locator('option').allTextContents()).toEqual(['Sobria ', 'Clásica (Por defecto)']);
    await ui.dialog.select('Selecciona la plantilla de diseño para la factura:', 'Sobria ');
    expect(await ui.toastAfter(() => ui.dialog.click('Confirmar y Crear Factura'))).toBe(
      'Presupuesto convertido a Factura Borrador',
    );

    await editor().getByText('Editar Borrador').waitFor();
    expect(ui.pathname()).toBe('/invoices');
    const [invoice] = await invoicesFrom(quote.id);
    expect(invoice).toMatchObject({
      number: '(Borrador)',
      status: 'draft',
      date: TODAY,
      templateId: 'tpl-sobria',
      contactId: CLIENT.id,
      dueDate: quote.dueDate,
      notes: 'Montaje incluido',
      lines: quote.lines,
      grandTotal: 121,
      createdAt: expect.any(Number),
    });
    expect(invoice.id).not.toBe(quote.id);
    expect(await stored('quotes', quote.id)).toMatchObject({ status: 'converted' });

    await ui.click(`Origen: ${quote.number}`);
    await editor().getByText(`Documento ${quote.number}`).waitFor();
    expect(ui.pathname()).toBe('/quotes');
    await expect.poll(() => editor().getByTestId('status-pill').textContent()).toBe('Convertido');
  });

  it('a retry after a failed quote update makes no second invoice', async () => {
    const quote = issued('quo-reintento', 'P2026-032', { status: 'accepted' });
    await openDocument('quotes', quote);
    await ui.click('Convertir a Factura');
    await app.api.delete('quotes', quote.id);
    expect(await ui.toastAfter(() => ui.dialog.click('Confirmar y Crear Factura'))).toBe(
      'Error al convertir',
    );
    await expect.poll(() => page.getByRole('dialog').count()).toBe(1);
    expect(await invoicesFrom(quote.id)).toHaveLength(1);

    await app.api.put('quotes', quote);
    expect(await ui.toastAfter(() => ui.dialog.click('Confirmar y Crear Factura'))).toBe(
      'Presupuesto convertido a Factura Borrador',
    );
    await editor().getByText('Editar Borrador').waitFor();
    expect(await invoicesFrom(quote.id)).toHaveLength(1);
    expect(await stored('quotes', quote.id)).toMatchObject({ status: 'converted' });
  });

  it('a retry after reopening the quote makes no second invoice either', async () => {
    const quote = issued('quo-reabierto', 'P2026-033', { status: 'accepted' });
    await openDocument('quotes', quote);
    await ui.click('Convertir a Factura');
    await app.api.delete('quotes', quote.id);
    expect(await ui.toastAfter(() => ui.dialog.click('Confirmar y Crear Factura'))).toBe(
      'Error al convertir',
    );
    await ui.dialog.click('Cancelar');
    await ui.click('Volver');

    await openDocument('quotes', quote);
    await ui.click('Convertir a Factura');
    expect(await ui.toastAfter(() => ui.dialog.click('Confirmar y Crear Factura'))).toBe(
      'Presupuesto convertido a Factura Borrador',
    );
    await editor().getByText('Editar Borrador').waitFor();
    const made = await invoicesFrom(quote.id);
    expect(made).toHaveLength(1);
    expect(ui.pathname()).toBe('/invoices');
    expect(page.url()).not.toContain(quote.id);
    expect(await stored('quotes', quote.id)).toMatchObject({ status: 'converted' });
  });
});
