import { useId, type ReactNode } from 'react';
import { AlertCircle } from 'lucide-react';
import './Field.css';

export interface FieldProps {
  label?: string;
  error?: string;
  id?: string;
  /** Draws the control with the id its label points at. */
  children: (fieldId: string) => ReactNode;
}

/** The column shared by the kit's fields: label, control and the red error line. */
export function Field({ label, error, id, children }: FieldProps) {
  const autoId = useId();
  const fieldId = id ?? autoId;
  return (
    <div className="kit-field">
      {label && (
        <label className="kit-field__label" htmlFor={fieldId}>
          {label}
        </label>
      )}
      {children(fieldId)}
      {error && (
        <p className="kit-field__error">
          <AlertCircle size={12} aria-hidden="true" />
          {error}
        </p>
      )}
    </div>
  );
}
