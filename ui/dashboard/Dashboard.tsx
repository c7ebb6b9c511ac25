import { ChartCard } from './ChartCard';
import { CountCards } from './CountCards';
import { overdueClientName } from './format';
import { MonthFigures } from './MonthFigures';
import { OverdueCard } from './OverdueCard';
import { QuickLinks } from './QuickLinks';
import { useDashboard } from './useDashboard';
import './dashboard.css';

/** The start screen at "/": counts, key figures of the month, the chart, quick links and overdue invoices. */
export default function Dashboard() {
  const { counts, stats, overdueRows } = useDashboard();
  const overdue = stats?.overdueInvoices ?? [];

  return (
    <div className="db-page">
      <div className="page-header">
        <div>
          <h1 className="page-title">Panel de Control</h1>
          <p className="page-subtitle">Resumen general de tu actividad.</p>
        </div>
      </div>

      <CountCards counts={counts} convRate={stats?.convRate} />
      <MonthFigures stats={stats} />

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
