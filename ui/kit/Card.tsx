import type { HTMLAttributes } from 'react';
import { cx, oneOf } from './classNames';
import './Card.css';

const VARIANTS = ['default', 'blue', 'green', 'red', 'orange'] as const;

export interface CardProps extends HTMLAttributes<HTMLDivElement> {
  noHover?: boolean;
  variant?: (typeof VARIANTS)[number] | string;
}

/** A white panel that rises on hover unless `noHover`; the variant tints its shadow. */
export function Card({ noHover = false, variant, className, children, ...rest }: CardProps) {
  return (
    <div
      {...rest}
      className={cx(
        'kit-card',
        `kit-card--${oneOf(variant, VARIANTS, 'default')}`,
        !noHover && 'kit-card--hover',
        className,
      )}
    >
      {children}
    </div>
  );
}
