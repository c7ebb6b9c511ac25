import { ArrowDownRight, ArrowUpRight, CircleCheckBig, Clock, Euro, TriangleAlert } from 'lucide-react';
import { FigureCard } from './FigureCard';
import { formatEuroWhole } from '../kit/formats';
import { grandTotalSum, type DashboardStats, type ListedInvoice } from './stats';

const UNKNOWN = '—';

/** Revenue against last month, up or down. */
function Trend({ trend }: { trend: number }) {
  return (
    <span className={trend >= 0 ? 'db-trend db-trend--up' : 'db-trend db-trend--down'}>
      {trend >= 0 ? (
        <ArrowUpRight size={14} aria-hidden="true" />
      ) : (
        <ArrowDownRight size={14} aria-hidden="true" />
      )}
      {`${Math.abs(trend)}% vs mes anterior`}
    </span>
  );
}

/** The row of the month's key figures; "—" stands for each while the figures are not known. */
export function MonthFigures({ stats }: { stats: DashboardStats<ListedInvoice> | undefined }) {
  const overdue = stats?.overdueInvoices ?? [];
  const trend = stats?.revTrend ?? null;
  return (
    <div className="db-row db-row--four">
      <FigureCard
        label="Ingresos cobrados (mes)"
        icon={CircleCheckBig}
        iconClass="db-ink--emerald"
        value={stats ? formatEuroWhole(stats.thisMonthRevenue) : UNKNOWN}
        sub={trend !== null ? <Trend trend={trend} /> : undefined}
      />
      <FigureCard
        label="Pendiente de cobro"
        icon={Clock}
        iconClass="db-ink--orange"
        value={stats ? formatEuroWhole(stats.pendingAmount) : UNKNOWN}
        sub={stats ? `${stats.pendingInvoices.length} facturas` : undefined}
      />
      <FigureCard
        label="Vencidas"
        icon={TriangleAlert}
        iconClass="db-ink--red"
        value={stats ? String(overdue.length) : UNKNOWN}
        valueClass="db-ink--red"
        sub={
          overdue.length > 0 ? (
            <span className="db-ink--light-red">{formatEuroWhole(grandTotalSum(overdue))}</span>
          ) : undefined
        }
      />
      <FigureCard
        label="Gastos (mes)"
        icon={Euro}
        iconClass="db-ink--slate"
        value={stats ? formatEuroWhole(stats.thisMonthExpenses) : UNKNOWN}
        sub={stats ? `vs ${formatEuroWhole(stats.thisMonthRevenue)} ingresos` : undefined}
      />
    </div>
  );
}
