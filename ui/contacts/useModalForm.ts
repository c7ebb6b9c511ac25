import { useState, type FormEvent } from 'react';

/**
 * The state of a create/edit form: its text values, one binding per field,
 * and a submit that runs one save at a time (a second press while the write
 * runs does nothing). The values stay as typed when the save fails.
 */
export function useModalForm<V extends { [K in keyof V]: string }>(
  initial: () => V,
  onSave: (values: V) => Promise<unknown>,
) {
  const [values, setValues] = useState(initial);
  const [saving, setSaving] = useState(false);

  const field = (name: keyof V & string) => ({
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

  return { field, submit, saving };
}
