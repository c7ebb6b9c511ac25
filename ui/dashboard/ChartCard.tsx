import { TrendingUp } from 'lucide-react';
import { Suspense } from 'react';
import { Card, lazyWithRetry } from '../kit';
import { chartHasData, type ChartPoint } from './stats';

const RevenueChart = lazyWithRetry(() => import('./RevenueChart'));

function EmptyChart() {
  return (
    <div className="db-chart-empty" data-testid="chart-empty">
      <TrendingUp size={48} aria-hidden="true" />
      <p>Los datos aparecerán cuando haya facturas y gastos registrados.</p>
    </div>
  );
}

/** Collected income against expenses over six months, or the empty panel while there is nothing to draw. */
export function ChartCard({ data }: { data: ChartPoint[] | undefined }) {
  return (
    <Card noHover className="db-chart-card">
      <h2 className="db-card-title">Ingresos vs Gastos — últimos 6 meses</h2>
      {data && chartHasData(data) ? (
        <Suspense fallback={<div className="db-chart-wait" />}>
          <RevenueChart data={data} />
        </Suspense>
      ) : (
        <EmptyChart />
      )}
      <div className="db-legend">
        <span className="db-legend__item">
          <span className="db-legend__swatch db-legend__swatch--income" /> Ingresos cobrados
        </span>
        <span className="db-legend__item">
          <span className="db-legend__swatch db-legend__swatch--expense" /> Gastos
        </span>
      </div>
    </Card>
  );
}
