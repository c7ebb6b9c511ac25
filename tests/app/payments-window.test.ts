// A payment registered in the real window, whose web view empties a number
// input on a decimal comma: the pending amount typed as "241,50" settles an
// issued invoice, and the stored invoice and payment are read back through
// the page's bridge.
import { describe, expect, it } from 'vitest';
import { storedContact, storedInvoice, storedLine } from '../helpers/records';
import { recordToasts } from '../e2e/ui';
import { useApp } from './support';

type Invoice = { id: string; status: string; paidAmount?: number; paidDate?: string };
type Payment = { invoiceId: string; amount: number; date: string; method: string; reference: string };

const CLIENT = storedContact('c-cobro', { name: 'Talleres Cobro SL' });
const INVOICE = storedInvoice('inv-cobro', {
  number: 'F2026-040',
  contactId: CLIENT.id,
  lines: [storedLine('l-cobro', { description: 'Revisión anual', price: 200 })],
  paidAmount: 0.5,
});

describe('a payment in the window', () => {
  const app = useApp({ home: 'window', seed: { contacts: [CLIENT], invoices: [INVOICE] } });

  it('settles an issued invoice with the amount typed with a comma, on the proposed date', async () => {
    const today = new Date().toISOString().slice(0, 10);
    await app.ui.open(`/invoices/${INVOICE.id}`);
    await app.ui.expectText(`Documento ${INVOICE.number}`);
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.click('Registrar Cobro');
    await app.ui.dialog.expectText('241.50 €');
    expect(await app.execute(`return document.querySelector('[role=dialog] input').value`)).toBe('241.5');
    // Typed the Spanish way, which a number input of this web view would empty.
    await app.ui.dialog.fill('Importe a Cobrar', '241,50');
    await app.ui.dialog.select('Método de Pago', 'Tarjeta');
    await app.ui.dialog.click('Registrar Cobro');
    await app.waitFor(`(window.__toasts || []).includes('Factura marcada como PAGADA')`, 20_000);

    expect(await app.api.get<Invoice>('invoices', INVOICE.id)).toMatchObject({
      status: 'paid',
      paidAmount: 242,
      paidDate: today,
    });
    const payments = await app.api.all<Payment>('payments');
    expect(payments).toEqual([
      expect.objectContaining({
        invoiceId: INVOICE.id,
        amount: 241.5,
        date: today,
        method: 'card',
        reference: INVOICE.number,
      }),
    ]);
  });
});
