import { useLayoutEffect, useRef, useState, type FormEvent } from 'react';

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
  const formRef = useRef<HTMLFormElement>(null);
  const numberFields = useRef(new Set<keyof V & string>());

  // Number fields get their first value here, once, as the field's live value only.
  useLayoutEffect(() => {
    for (const name of numberFields.current) {
      const input = formRef.current?.elements.namedItem(name);
      if (input instanceof HTMLInputElement) input.value = values[name];
    }
    // Only the opening values: afterwards the field itself holds what is typed.
  }, []);

  const onChangeOf = (name: keyof V & string) => (e: { target: { value: string } }) =>
    setValues((v) => ({ ...v, [name]: e.target.value }));

  const field = (name: keyof V & string) => ({ name, value: values[name], onChange: onChangeOf(name) });

  /**
   * A number field is left uncontrolled: React mirrors a controlled value into
   * the value attribute, and the browser takes that attribute as the base of
   * its step check, so a typed 1.234 would pass a step of 0.01.
   */
  const numberField = (name: keyof V & string) => {
    numberFields.current.add(name);
    return { name, type: 'number', onChange: onChangeOf(name) };
  };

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

  return { formRef, field, numberField, submit, saving };
}
