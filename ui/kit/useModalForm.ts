import { useRef, useState, type FormEvent } from 'react';
import { decimalPattern, numberProblem, type NumberRule } from './decimal';
import { showToast } from './toast';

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
  // The number fields and the rule of each.
  const numberFields = useRef(new Map<keyof V & string, NumberRule>());

  const onChangeOf = (name: keyof V & string) => (e: { target: { value: string } }) =>
    setValues((v) => ({ ...v, [name]: e.target.value }));

  const field = (name: keyof V & string) => ({ name, value: values[name], onChange: onChangeOf(name) });

  /**
   * An amount field: a text field that takes a Spanish decimal comma and a
   * point alike (a number input empties or mangles "7,50"). A text that is no
   * number, or breaks the field's rule (whole numbers, at most so many
   * decimals), is marked under the field, fails the browser's form check and
   * stops the save.
   */
  const numberField = (name: keyof V & string, rule: NumberRule = {}) => {
    numberFields.current.set(name, rule);
    return {
      ...field(name),
      type: 'text',
      inputMode: 'decimal' as const,
      autoComplete: 'off',
      pattern: decimalPattern(rule),
      error: numberProblem(values[name], rule) ?? undefined,
    };
  };

  /** A date field (the kit's `DateInput`): it shows day/month/year and keeps the YYYY-MM-DD text. */
  const dateField = (name: keyof V & string) => ({
    name,
    value: values[name],
    onValue: (iso: string) => setValues((v) => ({ ...v, [name]: iso })),
  });

  async function submit(e: FormEvent) {
    e.preventDefault();
    if (saving) return;
    for (const [name, rule] of numberFields.current) {
      if (numberProblem(values[name], rule) !== null) {
        showToast('Revisa los números marcados antes de guardar', 'error');
        return;
      }
    }
    setSaving(true);
    try {
      await onSave(values);
    } finally {
      setSaving(false);
    }
  }

  return { formRef, field, numberField, dateField, submit, saving };
}
