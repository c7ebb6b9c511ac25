// The payment form: what it proposes, how it reads the typed amount, and the
// method it keeps from one opening to the next.
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { RegisterPaymentModal } from './RegisterPaymentModal';
import type { PaymentInput } from './settlement';
import { issuedInvoice } from './testing';
import { todayUtc } from '../dates';
import { dateFieldText } from '../../kit';

afterEach(cleanup);

const doc = issuedInvoice({ paidAmount: 50 });

function renderModal(isOpen = true) {
  const saved: PaymentInput[] = [];
  const props = {
    onClose: () => {},
    doc,
    onSave: async (p: PaymentInput) => {
      saved.push(p);
    },
  };
  const view = render(<RegisterPaymentModal isOpen={isOpen} {...props} />);
  const reopen = (open: boolean) => view.rerender(<RegisterPaymentModal isOpen={open} {...props} />);
  return { saved, reopen };
}

const amount = () => screen.getByLabelText('Importe a Cobrar') as HTMLInputElement;
const submit = () => fireEvent.click(screen.getByRole('button', { name: 'Registrar Cobro' }));

describe('RegisterPaymentModal', () => {
  it('shows the total and the pending amount, and proposes the pending amount and today', () => {
    renderModal();
    expect(screen.getByText('121.00 €')).toBeTruthy();
    expect(screen.getByTestId('payment-pending').textContent).toBe('71.00 €');
    expect(amount().value).toBe('71');
    expect((screen.getByLabelText('Fecha de Cobro') as HTMLInputElement).value).toBe(
      dateFieldText(todayUtc()),
    );
    expect((screen.getByLabelText('Método de Pago') as HTMLSelectElement).value).toBe('transfer');
  });

  it.each([
    ['7,50', 7.5],
    ['7.50', 7.5],
    ['1.234,56', 1234.56],
    ['', Number.NaN],
  ])('reads %j as %s', async (typed, expected) => {
    const { saved } = renderModal();
    fireEvent.change(amount(), { target: { value: typed } });
    submit();
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].amount).toBe(expected);
  });

  it('keeps the method chosen and starts the amount over at the next opening', async () => {
    const { saved, reopen } = renderModal();
    fireEvent.change(screen.getByLabelText('Método de Pago'), { target: { value: 'cash' } });
    fireEvent.change(amount(), { target: { value: '3' } });
    reopen(false);
    reopen(true);
    expect(amount().value).toBe('71');
    expect((screen.getByLabelText('Método de Pago') as HTMLSelectElement).value).toBe('cash');
    submit();
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0]).toEqual({ amount: 71, date: todayUtc(), method: 'cash' });
  });
});
