import type { HTMLAttributes, ReactNode } from 'react';
import { Card } from './Card';
import { cx } from './classNames';
import './cardList.css';

export interface RecordCardProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  /** The round or square mark before the name (an avatar, an icon). */
  mark: ReactNode;
  name: string;
  /** What stands under the name (a badge, a code). */
  tag?: ReactNode;
  /** The footer line under a thin rule. */
  foot: ReactNode;
  /** The icon buttons shown at the top right while the card is hovered or holds the focus. */
  actions: ReactNode;
}

/**
 * The frame of one record in a card list: the mark and the name cut with an
 * ellipsis, the card's own lines, the footer, and the hover actions.
 */
export function RecordCard({
  mark,
  name,
  tag,
  foot,
  actions,
  className,
  children,
  ...rest
}: RecordCardProps) {
  return (
    <Card {...rest} className={cx('ct-card', className)}>
      <div className="ct-card__head">
        {mark}
        <div className="ct-card__heading">
          <h3 className="ct-card__name" title={name}>
            {name}
          </h3>
          {tag}
        </div>
      </div>
      {children}
      <div className="ct-card__foot">{foot}</div>
      <div className="ct-actions">{actions}</div>
    </Card>
  );
}
