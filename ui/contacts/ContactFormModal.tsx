import { Button, Input, Modal, TextAreaField, useModalForm } from '../kit';
import type { Contact } from '../data/records';
import { contactFormValues, type ContactFormValues, type KindLabels } from './contactRules';

export interface ContactFormModalProps {
  /** The contact being edited, or null for a new one. */
  contact: Contact | null;
  labels: KindLabels;
  onClose: () => void;
  /** Writes the values; the page closes the form once stored and leaves it open, as typed, on failure. */
  onSave: (values: ContactFormValues) => Promise<void>;
}

/** The create/edit form. It is mounted afresh at each opening, so it always starts from the stored values. */
export function ContactFormModal({ contact, labels, onClose, onSave }: ContactFormModalProps) {
  const { field, submit, saving } = useModalForm(() => contactFormValues(contact), onSave);
  const editing = contact !== null;

  return (
    <Modal
      isOpen
      onClose={onClose}
      title={`${editing ? 'Editar' : 'Nuevo'} ${labels.singular}`}
      maxWidth={512}
    >
      <form className="ct-form" onSubmit={submit}>
        <Input label="Nombre / Razón Social" required {...field('name')} />
        <Input label="NIF / CIF" {...field('nif')} />
        <div className="ct-row">
          <Input label="Email" type="email" {...field('email')} />
          <Input label="Teléfono" {...field('phone')} />
        </div>
        <Input label="Dirección" {...field('address')} />
        <div className="ct-row ct-row--third">
          <Input label="Código Postal" {...field('zip')} />
          <Input label="Ciudad" {...field('city')} />
        </div>
        <Input label="Provincia" {...field('province')} />
        <Input label="País" {...field('country')} />
        <TextAreaField label="Notas Internas" rows={3} {...field('notes')} />
        <div className="ct-form__buttons">
          <Button variant="ghost" onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" disabled={saving}>
            {editing ? 'Guardar Cambios' : `Crear ${labels.singular}`}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
