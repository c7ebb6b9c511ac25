import { amountProblem, paymentRecord, paymentToast, proposedAmount, settlementAfter } from './settlement';
import { issuedInvoice } from './testing';

describe('settlementAfter', () => {
  it.each([
    ['nothing paid, the whole amount', {}, 121, 121, 'paid', '2026-03-10'],
    ['one cent short still settles', {}, 120.99, 120.99, 'paid', '2026-03-10'],
    ['two cents short stays open', {}, 120.98, 120.98, 'sent', undefined],
    ['a first partial payment', {}, 50, 50, 'sent', undefined],
    ['the rest after a partial payment', { paidAmount: 50 }, 71, 121, 'paid', '2026-03-10'],
    ['overdue and partial goes back to sent', { status: 'overdue' }, 20, 20, 'sent', undefined],
    [
      'a partial payment drops an earlier settlement date',
      { status: 'overdue', paidAmount: 10, paidDate: '2026-02-01' },
      5,
      15,
      'sent',
      undefined,
    ],
    ['cents add up without drift', { grandTotal: 0.3, paidAmount: 0.1 }, 0.2, 0.3, 'paid', '2026-03-10'],
    ['paying more than pending settles', {}, 200, 200, 'paid', '2026-03-10'],
    [
      'a missing total counts as 0',
      { grandTotal: undefined as unknown as number },
      5,
      5,
      'paid',
      '2026-03-10',
    ],
    [
      'a stored numeric text counts as its number',
      { paidAmount: '50' as unknown as number },
      71,
      121,
      'paid',
      '2026-03-10',
    ],
  ])('%s', (_case, fields, amount, paid, status, paidDate) => {
    const result = settlementAfter(issuedInvoice(fields), amount, '2026-03-10', 1000);
    expect(result).toEqual({ paidAmount: paid, paidDate, status, updatedAt: 1000 });
    expect(paymentToast(result)).toBe(
      status === 'paid' ? 'Factura marcada como PAGADA' : 'Cobro parcial registrado',
    );
  });
});

describe('proposedAmount', () => {
  it.each([
    [{}, 121],
    [{ paidAmount: 50 }, 71],
    [{ grandTotal: 9.075 }, 9.07],
    [{ grandTotal: 100.1, paidAmount: 0.01 }, 100.09],
    [{ paidAmount: 121 }, 0],
  ])('for %o proposes %s', (fields, expected) => {
    expect(proposedAmount(issuedInvoice(fields))).toBe(expected);
  });
});

describe('amountProblem', () => {
  it.each([
    [Number.NaN, 'Indica el importe cobrado'],
    [Number.POSITIVE_INFINITY, 'Indica el importe cobrado'],
    [0, 'El importe a cobrar debe ser mayor que cero'],
    [-5, 'El importe a cobrar debe ser mayor que cero'],
    [0.01, null],
    [121, null],
  ])('%s gives %s', (amount, problem) => {
    expect(amountProblem(amount)).toBe(problem);
  });
});

describe('paymentRecord', () => {
  it('carries the invoice, its number as reference and both stamps', () => {
    const record = paymentRecord(issuedInvoice({}), { amount: 121, date: '2026-03-10', method: 'cash' }, 7);
    expect(record).toEqual({
      id: expect.stringMatching(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/),
      invoiceId: 'inv-1',
      date: '2026-03-10',
      amount: 121,
      method: 'cash',
      reference: 'F2026-004',
      createdAt: 7,
      updatedAt: 7,
    });
  });

  it('has an empty reference when the invoice has no number', () => {
    const record = paymentRecord(
      issuedInvoice({ number: undefined as unknown as string }),
      { amount: 1, date: '2026-03-10', method: 'transfer' },
      7,
    );
    expect(record.reference).toBe('');
  });
});
