import { Button, Input, Modal, TextAreaField, useModalForm } from '../kit';
import { itemFormValues, type ItemFormValues } from './itemRules';
import type { Item } from './types';

export interface ItemFormModalProps {
  /** The item being edited, or null for a new one. */
  item: Item | null;
  onClose: () => void;
  /** Writes the values; the page closes the form once stored and leaves it open, as typed, on failure. */
  onSave: (values: ItemFormValues) => Promise<void>;
}

/** The create/edit form of a catalogue item, mounted afresh at each opening. */
export function ItemFormModal({ item, onClose, onSave }: ItemFormModalProps) {
  const { formRef, field, numberField, submit, saving } = useModalForm(() => itemFormValues(item), onSave);
  const editing = item !== null;

  return (
    <Modal isOpen onClose={onClose} title={editing ? 'Editar Artículo' : 'Nuevo Artículo'} maxWidth={512}>
      <form className="ct-form" onSubmit={submit} ref={formRef}>
        <Input label="Nombre" required {...field('name')} />
        <div className="ct-row">
          <Input label="SKU / Referencia" {...field('sku')} />
          <Input label="Categoría" {...field('category')} />
        </div>
        <TextAreaField label="Descripción" rows={3} fixedSize {...field('description')} />
        <div className="ct-row">
          <Input label="Precio (€)" required {...numberField('price', { decimals: 2 })} />
          <Input label="IVA (%)" {...numberField('vatPct', { whole: true })} />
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
