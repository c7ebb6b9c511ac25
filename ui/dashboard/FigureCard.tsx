import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { Card } from '../kit';

export interface FigureCardProps {
  label: string;
  icon: LucideIcon;
  iconClass: string;
  /** The value, or "—" while the figures are not known yet. */
  value: string;
  valueClass?: string;
  sub?: ReactNode;
}

/** One key figure of the month: a small icon and upper-case label, the value and an optional sub-line. */
export function FigureCard({ label, icon: Icon, iconClass, value, valueClass, sub }: FigureCardProps) {
  return (
    <Card noHover className="db-figure" data-testid="figure-card">
      <div className="db-figure__head">
        <Icon size={16} className={iconClass} aria-hidden="true" />
        <span className="db-figure__label">{label}</span>
      </div>
      <p
        className={valueClass ? `db-figure__value ${valueClass}` : 'db-figure__value'}
        data-testid="figure-value"
      >
        {value}
      </p>
      {sub !== undefined && <div className="db-figure__sub">{sub}</div>}
    </Card>
  );
}
