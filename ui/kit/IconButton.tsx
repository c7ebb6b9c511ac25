import type { ButtonHTMLAttributes } from 'react';
import './IconButton.css';

/** A small icon button of a card's hover actions. */
export function IconButton({
  tone,
  label,
  tooltip = true,
  children,
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & {
  tone?: 'green' | 'blue' | 'red';
  label: string;
  /** Whether the label also shows as the pointer's tooltip. */
  tooltip?: boolean;
}) {
  return (
    <button
      {...rest}
      type="button"
      className={tone ? `kit-icon-btn kit-icon-btn--${tone}` : 'kit-icon-btn'}
      aria-label={label}
      title={tooltip ? label : undefined}
    >
      {children}
    </button>
  );
}
