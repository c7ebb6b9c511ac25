// Registering a payment of an issued invoice: the Payment record first, then
// the invoice's payment fields. The two writes are no transaction, so when the
// invoice cannot be updated the payment just stored is taken back.
import { useState } from 'react';
import { invoicesApi, paymentsApi } from '../../data/api';
import { showToast } from '../../kit';
import type { ActionContext } from '../status/actionContext';
import { amountProblem, paymentRecord, paymentToast, settlementAfter, type PaymentInput } from './settlement';

export const PAYMENT_FAILED = 'Error al registrar el cobro';
export const PAYMENT_LEFT_BEHIND =
  'Error al registrar el cobro: la factura no se actualizó y el cobro guardado no se pudo retirar';

export function useRegisterPayment({ kind, form, patch, run }: ActionContext) {
  const [isOpen, setOpen] = useState(false);

  const register = (input: PaymentInput) =>
    run('payment', async () => {
      if (!form.id || kind !== 'invoice') return;
      const problem = amountProblem(input.amount);
      if (problem) {
        showToast(problem, 'error');
        return;
      }
      const now = Date.now();
      const payment = paymentRecord(form, input, now);
      const settlement = settlementAfter(form, input.amount, input.date, now);
      try {
        await paymentsApi.add(payment);
      } catch (e) {
        console.error('[Brenvaldo] payment write failed:', e);
        showToast(PAYMENT_FAILED, 'error');
        return;
      }
      try {
        // A field set to undefined is dropped when the merged record is written: that removes paidDate.
        await invoicesApi.update(form.id, settlement);
      } catch (e) {
        console.error('[Brenvaldo] invoice update after a payment failed:', e);
        showToast(await withdraw(payment.id), 'error');
        return;
      }
      patch(settlement);
      setOpen(false);
      showToast(paymentToast(settlement));
    });

  return { isOpen, open: () => setOpen(true), close: () => setOpen(false), register };
}

/** Takes back a payment whose invoice was not updated; the text tells whether that worked. */
async function withdraw(paymentId: string): Promise<string> {
  try {
    await paymentsApi.delete(paymentId);
    return PAYMENT_FAILED;
  } catch (e) {
    console.error('[Brenvaldo] removing the payment failed:', e);
    return PAYMENT_LEFT_BEHIND;
  }
}
