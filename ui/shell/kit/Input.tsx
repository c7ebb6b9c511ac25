import { useId, type InputHTMLAttributes } from 'react';
import { cx } from './classNames';
import { FieldError } from './FieldError';

export interface InputProps extends InputHTMLAttributes<HTMLInputElement> {
  label?: string;
  error?: string;
}

/** A labelled text field; every other attribute goes to the input element. */
export function Input({ label, error, className, id, ...rest }: InputProps) {
  const autoId = useId();
  const fieldId = id ?? autoId;
  return (
    <div className="kit-field">
      {label && (
        <label className="kit-field__label" htmlFor={fieldId}>
          {label}
        </label>
      )}
      <input
        {...rest}
        id={fieldId}
        className={cx('kit-field__control', error && 'kit-field__control--error', className)}
      />
      <FieldError error={error} />
    </div>
  );
}
