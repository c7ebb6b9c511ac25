import { useId, type TextareaHTMLAttributes } from 'react';
import './TextAreaField.css';

/** A labelled multi-line field that looks like the kit's inputs. */
export function TextAreaField({
  label,
  fixedSize = false,
  ...rest
}: TextareaHTMLAttributes<HTMLTextAreaElement> & { label: string; fixedSize?: boolean }) {
  const id = useId();
  return (
    <div>
      <label className="kit-textarea__label" htmlFor={id}>
        {label}
      </label>
      <textarea
        {...rest}
        id={id}
        className={fixedSize ? 'kit-textarea kit-textarea--fixed' : 'kit-textarea'}
      />
    </div>
  );
}
