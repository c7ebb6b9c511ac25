import { useState, type FormEvent } from 'react';
import { Button, Input, Modal } from '../shell/kit';
import {
  contactFormValues,
  type ContactField,
  type ContactFormValues,
  type KindLabels,
} from './contactRules';
import { TextAreaField } from './TextAreaField';
import type { Contact } from './types';

export interface ContactFormModalProps {
  /** The contact being edited, or null for a new one. */
  contact: Contact | null;
  labels: KindLabels;
  onClose: () => void;
  /** Writes the values; resolves true when stored. On false the form stays open as typed. */
  onSave: (values: ContactFormValues) => Promise<boolean>;
}

/** The create/edit form. It is mounted afresh at each opening, so it always starts from the stored values. */
export function ContactFormModal({ contact, labels, onClose, onSave }: ContactFormModalProps) {
  const [values, setValues] = useState(() => contactFormValues(contact));
  const [saving, setSaving] = useState(false);
  const editing = contact !== null;

  const field = (name: ContactField) => ({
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
