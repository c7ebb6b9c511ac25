import type { SelectHTMLAttributes } from 'react';
import { ChevronDown } from 'lucide-react';
import { cx } from './classNames';
import { Field } from './Field';
import './Select.css';

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectProps extends SelectHTMLAttributes<HTMLSelectElement> {
  label?: string;
  error?: string;
  /** Options as data; `<option>` children work as well and follow these. */
  options?: SelectOption[];
}

/** A labelled select with its own chevron. */
export function Select({ label, error, className, id, options, children, ...rest }: SelectProps) {
  return (
    <Field label={label} error={error} id={id}>
      {(fieldId) => (
        <div className="kit-select">
          <select
            {...rest}
            id={fieldId}
            className={cx(
              'kit-field__control',
              'kit-select__control',
              error && 'kit-field__control--error',
              className,
            )}
          >
            {options?.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
            {children}
          </select>
          <ChevronDown size={16} className="kit-select__chevron" aria-hidden="true" />
        </div>
      )}
    </Field>
  );
}
