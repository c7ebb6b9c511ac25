// The six-month bar chart, loaded on its own: the chart library is large and
// the figures should not wait for it.
import { Bar, BarChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { formatEuroWhole } from '../kit/formats';
import { axisLabel } from './format';
import type { ChartPoint } from './stats';

export const INCOME_COLOUR = '#3b82f6';
export const EXPENSE_COLOUR = '#fca5a5';
const AXIS_TEXT = '#94a3b8';

interface TooltipEntry {
  dataKey?: unknown;
  value?: unknown;
}

/** The hover box: the month in bold, then one line per bar in its colour. */
export function RevenueChartTooltip({
  active,
  label,
  payload,
}: {
  active?: boolean;
  label?: unknown;
  payload?: readonly TooltipEntry[];
}) {
  if (!active || !payload || payload.length === 0) return null;
  return (
    <div className="db-tooltip">
      <p className="db-tooltip__month">{String(label ?? '')}</p>
      {payload.map((entry) => {
        const income = entry.dataKey === 'ingresos';
        return (
          <p key={String(entry.dataKey)} style={{ color: income ? INCOME_COLOUR : EXPENSE_COLOUR }}>
            {`${income ? 'Ingresos: ' : 'Gastos: '}${formatEuroWhole(Number(entry.value) || 0)}`}
          </p>
        );
      })}
    </div>
  );
}

export default function RevenueChart({ data }: { data: ChartPoint[] }) {
  return (
    <div className="db-chart" data-testid="revenue-chart">
      <ResponsiveContainer width="100%" height={220}>
        <BarChart data={data} barGap={4} margin={{ top: 8, right: 8, left: 0, bottom: 0 }}>
          <CartesianGrid strokeDasharray="3 3" stroke="#f1f5f9" vertical={false} />
          <XAxis dataKey="mes" axisLine={false} tickLine={false} tick={{ fontSize: 12, fill: AXIS_TEXT }} />
          <YAxis
            axisLine={false}
            tickLine={false}
            tick={{ fontSize: 11, fill: AXIS_TEXT }}
            tickFormatter={(value: number) => axisLabel(value)}
          />
          <Tooltip cursor={{ fill: '#f8fafc' }} content={<RevenueChartTooltip />} />
          <Bar dataKey="ingresos" fill={INCOME_COLOUR} barSize={22} radius={[4, 4, 0, 0]} />
          <Bar dataKey="gastos" fill={EXPENSE_COLOUR} barSize={22} radius={[4, 4, 0, 0]} />
        </BarChart>
      </ResponsiveContainer>
    </div>
  );
}
