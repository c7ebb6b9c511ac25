import { FileText, Package, TrendingUp, Users } from 'lucide-react';
import { useNavigate } from 'react-router';
import { StatCard, type StatCardProps } from './StatCard';
import type { RecordCounts } from './useDashboard';

const COUNTS: {
  label: string;
  count: keyof RecordCounts;
  icon: StatCardProps['icon'];
  tone: StatCardProps['tone'];
  path: string;
}[] = [
  { label: 'Facturas', count: 'invoices', icon: FileText, tone: 'blue', path: '/invoices' },
  { label: 'Presupuestos', count: 'quotes', icon: TrendingUp, tone: 'orange', path: '/quotes' },
  { label: 'Contactos', count: 'contacts', icon: Users, tone: 'purple', path: '/contacts' },
  { label: 'Catálogo', count: 'items', icon: Package, tone: 'emerald', path: '/items' },
];

/** The row of record counts, each card opening its list; the quotes' card adds the conversion rate once known. */
export function CountCards({ counts, convRate }: { counts: RecordCounts; convRate?: number }) {
  const navigate = useNavigate();
  return (
    <div className="db-row db-row--four">
      {COUNTS.map(({ label, count, icon, tone, path }) => (
        <StatCard
          key={count}
          label={label}
          value={counts[count]}
          icon={icon}
          tone={tone}
          sub={count === 'quotes' && convRate !== undefined ? `${convRate}% conversión` : undefined}
          onClick={() => navigate(path)}
        />
      ))}
    </div>
  );
}
