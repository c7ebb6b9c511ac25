import {
  ArrowDownRight,
  ArrowUpRight,
  CircleCheckBig,
  Clock,
  Euro,
  FileText,
  Package,
  TrendingUp,
  TriangleAlert,
  Users,
} from 'lucide-react';
import { useMemo } from 'react';
import { useNavigate } from 'react-router';
import { contactsApi, expensesApi, invoicesApi, itemsApi, quotesApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { ChartCard } from './ChartCard';
import { FigureCard } from './FigureCard';
import { formatEuroWhole, overdueClientName } from './format';
import { OverdueCard } from './OverdueCard';
import { QuickLinks } from './QuickLinks';
import { useOverdueRows } from './useOverdueRows';
import { StatCard } from './StatCard';
import {
  dashboardStats,
  EXPENSE_FIELDS,
  grandTotalSum,
  INVOICE_FIELDS,
  QUOTE_FIELDS,
  type DashboardExpense,
  type DashboardInvoice,
  type DashboardQuote,
} from './stats';
import './dashboard.css';

const UNKNOWN = '—';

function useCount(count: () => Promise<number>, table: string): number {
  return useQuery(count, [], [table]) ?? 0;
}

/** The start screen at "/": counts, key figures of the month, the chart, quick links and overdue invoices. */
export default function Dashboard() {
  const navigate = useNavigate();
  // The lists are asked for first: the figures wait for them, and the page
  // has only a few connections to the host at a time. A list that cannot be
  // read gives no answer, so its figures show "—" instead of a book of zeros.
  const invoices = useQuery(
    () => invoicesApi.allByColumnsOrThrow<DashboardInvoice>(INVOICE_FIELDS),
    [],
    ['invoices'],
  );
  const expenses = useQuery(
    () => expensesApi.allByColumnsOrThrow<DashboardExpense>(EXPENSE_FIELDS),
    [],
    ['expenses'],
  );
  const quotes = useQuery(() => quotesApi.allByColumnsOrThrow<DashboardQuote>(QUOTE_FIELDS), [], ['quotes']);
  const invoiceCount = useCount(() => invoicesApi.count(), 'invoices');
  const quoteCount = useCount(() => quotesApi.count(), 'quotes');
  const contactCount = useCount(() => contactsApi.count(), 'contacts');
  const itemCount = useCount(() => itemsApi.count(), 'items');

  const stats = useMemo(
    () =>
      invoices && expenses && quotes ? dashboardStats(invoices, expenses, quotes, Date.now()) : undefined,
    [invoices, expenses, quotes],
  );
  const overdue = stats?.overdueInvoices ?? [];
  const overdueRows = useOverdueRows(stats?.overdueInvoices);
  const trend = stats?.revTrend ?? null;

  return (
    <div className="db-page">
      <div className="page-header">
        <div>
          <h1 className="page-title">Panel de Control</h1>
          <p className="page-subtitle">Resumen general de tu actividad.</p>
        </div>
      </div>

      <div className="db-row db-row--four">
        <StatCard
          label="Facturas"
          value={invoiceCount}
          icon={FileText}
          tone="blue"
          onClick={() => navigate('/invoices')}
        />
        <StatCard
          label="Presupuestos"
          value={quoteCount}
          icon={TrendingUp}
          tone="orange"
          sub={stats ? `${stats.convRate}% conversión` : undefined}
          onClick={() => navigate('/quotes')}
        />
        <StatCard
          label="Contactos"
          value={contactCount}
          icon={Users}
          tone="purple"
          onClick={() => navigate('/contacts')}
        />
        <StatCard
          label="Catálogo"
          value={itemCount}
          icon={Package}
          tone="emerald"
          onClick={() => navigate('/items')}
        />
      </div>

      <div className="db-row db-row--four">
        <FigureCard
          label="Ingresos cobrados (mes)"
          icon={CircleCheckBig}
          iconClass="db-ink--emerald"
          value={stats ? formatEuroWhole(stats.thisMonthRevenue) : UNKNOWN}
          sub={
            trend !== null ? (
              <span className={trend >= 0 ? 'db-trend db-trend--up' : 'db-trend db-trend--down'}>
                {trend >= 0 ? (
                  <ArrowUpRight size={14} aria-hidden="true" />
                ) : (
                  <ArrowDownRight size={14} aria-hidden="true" />
                )}
                {`${Math.abs(trend)}% vs mes anterior`}
              </span>
            ) : undefined
          }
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

      <div className="db-row db-row--chart">
        <ChartCard data={stats?.chartData} />
        <QuickLinks />
      </div>

      {overdue.length > 0 && overdueRows && (
        <OverdueCard
          invoices={overdueRows.invoices}
          clientOf={(invoice) => overdueClientName(invoice, overdueRows.contactNames)}
        />
      )}
    </div>
  );
}
