import type { ReactNode } from 'react';
import { oneOf } from './classNames';
import './Badge.css';

const COLORS = ['gray', 'green', 'red', 'blue', 'yellow', 'orange', 'purple'] as const;

export interface BadgeProps {
  color?: (typeof COLORS)[number] | string;
  children?: ReactNode;
}

/** A small upper-case pill; unknown colours look gray. */
export function Badge({ color, children }: BadgeProps) {
  return <span className={`kit-badge kit-badge--${oneOf(color, COLORS, 'gray')}`}>{children}</span>;
}
