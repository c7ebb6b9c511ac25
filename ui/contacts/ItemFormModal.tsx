import { useState, type FormEvent } from 'react';
import { Button, Input, Modal } from '../shell/kit';
import { itemFormValues, type ItemFormValues } from './itemRules';
import { TextAreaField } from './TextAreaField';
import type { Item } from './types';

export interface ItemFormModalProps {
  /** The item being edited, or null for a new one. */
  item: Item | null;
  onClose: () => void;
  /** Writes the values; resolves true when stored. On false the form stays open as typed. */
  onSave: (values: ItemFormValues) => Promise<boolean>;
}

/** The create/edit form of a catalogue item, mounted afresh at each opening. */
export function ItemFormModal({ item, onClose, onSave }: ItemFormModalProps) {
  const [values, setValues] = useState(() => itemFormValues(item));
  const [saving, setSaving] = useState(false);
  const editing = item !== null;

  const field = (name: keyof ItemFormValues) => ({
    name,
    value: values[name],
    onChange: (e: { target: { value: string } }) => setValues((v) => ({ ...v, [name]: e.target.value })),
  });

  async function submit(e: FormEvent) {
    e.preventDefault();
    if (saving) return;
    setSaving(true);
    try {
      await onSave(values);
    } finally {
      setSaving(false);
    }
  }

  return (
    <Modal isOpen onClose={onClose} title={editing ? 'Editar Artículo' : 'Nuevo Artículo'} maxWidth={512}>
      <form className="ct-form" onSubmit={submit}>
        <Input label="Nombre" required {...field('name')} />
        <div className="ct-row">
          <Input label="SKU / Referencia" {...field('sku')} />
          <Input label="Categoría" {...field('category')} />
        </div>
        <TextAreaField label="Descripción" rows={3} fixedSize {...field('description')} />
        <div className="ct-row">
          <Input label="Precio (€)" type="number" step="0.01" required {...field('price')} />
          <Input label="IVA (%)" type="number" step="1" {...field('vatPct')} />
        </div>
        <Input label="Unidad" {...field('unit')} />
        <div className="ct-form__buttons">
          <Button variant="ghost" onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" disabled={saving}>
            {editing ? 'Guardar Cambios' : 'Crear Artículo'}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
