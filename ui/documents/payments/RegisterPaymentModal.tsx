// The payment form of an issued invoice: it proposes the pending amount and
// today, and keeps the last method chosen from one opening to the next.
import { useState } from 'react';
import { Button, DateInput, Input, Modal, readDecimal, Select, useModalForm } from '../../kit';
import { todayUtc } from '../dates';
import { formatEuro } from '../../kit/formats';
import { PAYMENT_METHOD_LABELS, type Document, type PaymentMethod } from '../types';
import { pendingAmount, proposedAmount, type PaymentInput } from './settlement';
import '../../kit/cardList.css';
import './payments.css';

export interface RegisterPaymentModalProps {
  isOpen: boolean;
  onClose: () => void;
  doc: Document;
  /** Registers the payment; the editor closes the form once it is stored. */
  onSave: (payment: PaymentInput) => Promise<void>;
}

const METHOD_OPTIONS = Object.entries(PAYMENT_METHOD_LABELS).map(([value, label]) => ({ value, label }));

export function RegisterPaymentModal({ isOpen, onClose, doc, onSave }: RegisterPaymentModalProps) {
  const [method, setMethod] = useState<PaymentMethod>('transfer');
  if (!isOpen) return null;
  return (
    <Modal isOpen onClose={onClose} title="Registrar Cobro">
      <PaymentForm doc={doc} method={method} onMethod={setMethod} onClose={onClose} onSave={onSave} />
    </Modal>
  );
}

interface PaymentFormProps extends Pick<RegisterPaymentModalProps, 'doc' | 'onClose' | 'onSave'> {
  method: PaymentMethod;
  onMethod: (method: PaymentMethod) => void;
}

/** Mounted afresh at each opening, so the amount and the date start over. */
function PaymentForm({ doc, method, onMethod, onClose, onSave }: PaymentFormProps) {
  const { formRef, numberField, dateField, submit, saving } = useModalForm(
    () => ({ amount: String(proposedAmount(doc)), date: todayUtc() }),
    // An empty field gives no number: the save refuses it with a message.
    (values) => onSave({ amount: readDecimal(values.amount) ?? Number.NaN, date: values.date, method }),
  );

  return (
    <form className="ct-form" onSubmit={submit} ref={formRef}>
      <div className="pay-summary" data-testid="payment-summary">
        <div className="pay-summary__row">
          <span>Total Factura:</span>
          <span className="font-bold">{formatEuro(doc.grandTotal ?? 0)}</span>
        </div>
        <div className="pay-summary__row">
          <span>Pendiente:</span>
          <span className="font-bold" data-testid="payment-pending">
            {formatEuro(pendingAmount(doc))}
          </span>
        </div>
      </div>
      <Input label="Importe a Cobrar" {...numberField('amount', { decimals: 2 })} />
      <DateInput label="Fecha de Cobro" required {...dateField('date')} />
      <Select
        label="Método de Pago"
        value={method}
        onChange={(e) => onMethod(e.target.value as PaymentMethod)}
        options={METHOD_OPTIONS}
      />
      <div className="ct-form__buttons">
        <Button variant="ghost" onClick={onClose}>
          Cancelar
        </Button>
        <Button type="submit" variant="success" disabled={saving}>
          Registrar Cobro
        </Button>
      </div>
    </form>
  );
}
