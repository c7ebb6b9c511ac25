import type { LucideIcon } from 'lucide-react';
import { Card } from '../kit';

export interface StatCardProps {
  label: string;
  value: number | string;
  icon: LucideIcon;
  /** Tile colour: one of the dashboard's tones. */
  tone: 'blue' | 'orange' | 'purple' | 'emerald';
  sub?: string;
  /** Called on a click anywhere on the card. */
  onClick?: () => void;
}

/** A record count: a coloured icon tile, a small label, a large value and an optional sub-line. */
export function StatCard({ label, value, icon: Icon, tone, sub, onClick }: StatCardProps) {
  return (
    <Card
      className={onClick ? 'db-stat db-stat--link' : 'db-stat'}
      onClick={onClick}
      role={onClick ? 'link' : undefined}
      data-testid="stat-card"
    >
      <div className={`db-tile db-tile--${tone}`}>
        <Icon size={22} color="#ffffff" aria-hidden="true" />
      </div>
      <div className="db-stat__text">
        <p className="db-stat__label">{label}</p>
        <p className="db-stat__value">{value}</p>
        {sub !== undefined && <p className="db-stat__sub">{sub}</p>}
      </div>
    </Card>
  );
}
