import type { ButtonHTMLAttributes } from 'react';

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
      className={tone ? `ct-icon-btn ct-icon-btn--${tone}` : 'ct-icon-btn'}
      aria-label={label}
      title={tooltip ? label : undefined}
    >
      {children}
    </button>
  );
}
