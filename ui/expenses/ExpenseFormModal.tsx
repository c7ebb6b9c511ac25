import { CheckCircle } from 'lucide-react';
import { useState } from 'react';
import { Button, DateInput, Input, Modal, Select, useModalForm } from '../kit';
import { todayUtc } from './dates';
import { CATEGORY_SUGGESTIONS, expenseFormValues, type ExpenseFormValues } from './form';
import { hasReceipt } from './receipt';
import { PAYMENT_METHODS, type StoredExpense, type SupplierRef } from './types';

type TextValues = Omit<ExpenseFormValues, 'paid'>;

export interface ExpenseFormModalProps {
  /** The expense being edited, or null for a new one. */
  expense: StoredExpense | null;
  suppliers: readonly SupplierRef[];
  onClose: () => void;
  /** Writes the values with the chosen file (null for none); the page closes the form once stored. */
  onSave: (values: ExpenseFormValues, file: File | null) => Promise<void>;
}

const METHOD_OPTIONS = PAYMENT_METHODS.map((m) => ({ value: m.code, label: m.label }));

/** The record/edit form, mounted afresh at each opening so it starts from the stored values. */
export function ExpenseFormModal({ expense, suppliers, onClose, onSave }: ExpenseFormModalProps) {
  const [initial] = useState(() => expenseFormValues(expense, todayUtc()));
  const [paid, setPaid] = useState(initial.paid);
  const [file, setFile] = useState<File | null>(null);
  const { formRef, field, numberField, dateField, submit, saving } = useModalForm<TextValues>(
    () => {
      const { paid: _paid, ...texts } = initial;
      return texts;
    },
    (values) => onSave({ ...values, paid }, file),
  );
  const editing = expense !== null;
  const supplierOptions = [
    { value: '', label: '-- Varios / Sin asignar --' },
    ...suppliers.map((s) => ({ value: s.id, label: s.name ?? '' })),
  ];

  return (
    <Modal isOpen onClose={onClose} title={editing ? 'Editar Gasto' : 'Registrar Gasto'} maxWidth={512}>
      <form className="ex-form" onSubmit={submit} ref={formRef}>
        <div className="ex-form__row">
          <DateInput label="Fecha" required {...dateField('date')} />
          <Select label="Proveedor" options={supplierOptions} {...field('supplierId')} />
        </div>
        <Input label="Concepto / Descripción" required {...field('concept')} />
        <div className="ex-form__row">
          <Input label="Categoría" list="ex-category-suggestions" {...field('category')} />
          <Select label="Método Pago" options={METHOD_OPTIONS} {...field('paymentMethod')} />
        </div>
        <datalist id="ex-category-suggestions">
          {CATEGORY_SUGGESTIONS.map((c) => (
            <option key={c} value={c} />
          ))}
        </datalist>
        <div className="ex-form__row">
          <Input label="Base Imponible" required {...numberField('amount', { decimals: 2 })} />
          <Input label="IVA %" {...numberField('vatPct', { whole: true })} />
        </div>
        <div>
          <Input
            label="Adjunto (Recibo)"
            type="file"
            accept="image/*,.pdf"
            onChange={(e) => setFile(e.target.files?.[0] ?? null)}
          />
          {expense && hasReceipt(expense.attachment) && (
            <p className="ex-form__existing">
              <CheckCircle size={14} aria-hidden="true" /> Archivo existente
            </p>
          )}
        </div>
        <label className="ex-form__check">
          <input type="checkbox" checked={paid} onChange={(e) => setPaid(e.target.checked)} />
          <span>Pagado</span>
        </label>
        <div className="ex-form__buttons">
          <Button variant="ghost" onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" disabled={saving}>
            Guardar Gasto
          </Button>
        </div>
      </form>
    </Modal>
  );
}
