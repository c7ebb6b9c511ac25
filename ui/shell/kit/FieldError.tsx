import { AlertCircle } from 'lucide-react';

/** The red error line under a kit field. */
export function FieldError({ error }: { error?: string }) {
  if (!error) return null;
  return (
    <p className="kit-field__error">
      <AlertCircle size={12} aria-hidden="true" />
      {error}
    </p>
  );
}
