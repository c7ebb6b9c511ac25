import type { ButtonHTMLAttributes } from 'react';
import { cx, oneOf } from './classNames';
import './Button.css';

const VARIANTS = ['primary', 'secondary', 'danger', 'ghost', 'success', 'outline'] as const;
const SIZES = ['sm', 'md', 'lg'] as const;

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: (typeof VARIANTS)[number];
  size?: (typeof SIZES)[number];
}

/** A kit button; it is type "button" unless told otherwise, so it never submits a form by accident. */
export function Button({
  variant,
  size,
  className,
  type = 'button',
  disabled = false,
  children,
  ...rest
}: ButtonProps) {
  return (
    <button
      {...rest}
      type={type}
      disabled={disabled}
      className={cx(
        'kit-btn',
        `kit-btn--${oneOf(variant, VARIANTS, 'primary')}`,
        `kit-btn--${oneOf(size, SIZES, 'md')}`,
        className,
      )}
    >
      {children}
    </button>
  );
}
