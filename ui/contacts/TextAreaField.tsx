import { useId, type TextareaHTMLAttributes } from 'react';

/** A labelled multi-line field that looks like the kit's inputs. */
export function TextAreaField({
  label,
  fixedSize = false,
  ...rest
}: TextareaHTMLAttributes<HTMLTextAreaElement> & { label: string; fixedSize?: boolean }) {
  const id = useId();
  return (
    <div>
      <label className="ct-field-label" htmlFor={id}>
        {label}
      </label>
      <textarea {...rest} id={id} className={fixedSize ? 'ct-textarea ct-textarea--fixed' : 'ct-textarea'} />
    </div>
  );
}
