import type { InputHTMLAttributes } from 'react';
import { cx } from './classNames';
import { Field } from './Field';

export interface InputProps extends InputHTMLAttributes<HTMLInputElement> {
  label?: string;
  error?: string;
}

/** A labelled text field; every other attribute goes to the input element. */
export function Input({ label, error, className, id, ...rest }: InputProps) {
  return (
    <Field label={label} error={error} id={id}>
      {(fieldId) => (
        <input
          {...rest}
          id={fieldId}
          className={cx('kit-field__control', error && 'kit-field__control--error', className)}
        />
      )}
    </Field>
  );
}
