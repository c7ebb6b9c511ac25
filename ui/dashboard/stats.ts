// The dashboard's key figures over the invoices, expenses and quotes lists.
import { expenseMonth, invoiceMonth, localMonthOf, monthLabel, type MonthIndex } from './months';

export interface DashboardInvoice {
  id: string;
  status?: unknown;
  date?: unknown;
  createdAt?: unknown;
  grandTotal?: unknown;
  number?: unknown;
  contactId?: unknown;
  contactName?: unknown;
}

export interface DashboardExpense {
  date?: unknown;
  total?: unknown;
}

export interface DashboardQuote {
  status?: unknown;
}

// The members the figures read: the dashboard asks the host for these alone,
// since whole records of a long list are megabytes. The few overdue rows it
// lists are read whole by their ids.
export const INVOICE_FIELDS = [
  'id',
  'status',
  'date',
  'createdAt',
  'grandTotal',
] as const satisfies readonly (keyof DashboardInvoice)[];
export const EXPENSE_FIELDS = ['date', 'total'] as const satisfies readonly (keyof DashboardExpense)[];
export const QUOTE_FIELDS = ['status'] as const satisfies readonly (keyof DashboardQuote)[];

export interface ChartPoint {
  mes: string;
  ingresos: number;
  gastos: number;
}

export interface DashboardStats<I extends DashboardInvoice = DashboardInvoice> {
  thisMonthRevenue: number;
  lastMonthRevenue: number;
  pendingAmount: number;
  pendingInvoices: I[];
  overdueInvoices: I[];
  thisMonthExpenses: number;
  convRate: number;
  chartData: ChartPoint[];
  /** A whole percentage, or null when last month brought nothing in. */
  revTrend: number | null;
}

export const CHART_MONTHS = 6;

function amount(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/** Rounds to a whole number with halves away from zero, and never gives −0. */
export function roundHalfAwayFromZero(value: number): number {
  const rounded = Math.sign(value) * Math.round(Math.abs(value));
  return rounded === 0 ? 0 : rounded;
}

/** (this − last) ÷ last × 100 as a whole percentage; null when last is 0. */
export function revenueTrend(thisMonth: number, lastMonth: number): number | null {
  if (lastMonth === 0) return null;
  return roundHalfAwayFromZero(((thisMonth - lastMonth) / lastMonth) * 100);
}

/** Accepted or converted quotes as a whole percentage of all quotes (halves up); 0 without quotes. */
export function conversionRate(quotes: readonly DashboardQuote[]): number {
  if (quotes.length === 0) return 0;
  const won = quotes.filter((q) => q.status === 'accepted' || q.status === 'converted').length;
  return Math.round((won / quotes.length) * 100);
}

/**
 * Every figure of the dashboard. The current month is the local calendar
 * month of `now`; sums are not rounded, only the display rounds. Each list is
 * read once, in its order, so every sum adds its amounts in list order.
 */
export function dashboardStats<I extends DashboardInvoice>(
  invoices: readonly I[],
  expenses: readonly DashboardExpense[],
  quotes: readonly DashboardQuote[],
  now: number,
): DashboardStats<I> {
  const current = localMonthOf(now) ?? 0;
  // The chart's months, oldest first; the month before the current one is among them.
  const first = current - (CHART_MONTHS - 1);
  const slotOf = (month: MonthIndex | null) =>
    month !== null && month >= first && month <= current ? month - first : -1;

  const income = new Array<number>(CHART_MONTHS).fill(0);
  const pendingInvoices: I[] = [];
  const overdueInvoices: I[] = [];
  let pendingAmount = 0;
  for (const inv of invoices) {
    const status = inv.status;
    if (status === 'paid') {
      const slot = slotOf(invoiceMonth(inv));
      if (slot >= 0) income[slot] += amount(inv.grandTotal);
    } else if (status === 'sent' || status === 'overdue') {
      pendingInvoices.push(inv);
      pendingAmount += amount(inv.grandTotal);
      if (status === 'overdue') overdueInvoices.push(inv);
    }
  }
  const spent = new Array<number>(CHART_MONTHS).fill(0);
  for (const exp of expenses) {
    const slot = slotOf(expenseMonth(exp));
    if (slot >= 0) spent[slot] += amount(exp.total);
  }
  const thisMonthRevenue = income[CHART_MONTHS - 1];
  const lastMonthRevenue = income[CHART_MONTHS - 2];

  return {
    thisMonthRevenue,
    lastMonthRevenue,
    pendingAmount,
    pendingInvoices,
    overdueInvoices,
    thisMonthExpenses: spent[CHART_MONTHS - 1],
    convRate: conversionRate(quotes),
    chartData: income.map((ingresos, slot) => ({
      mes: monthLabel(first + slot),
      ingresos,
      gastos: spent[slot],
    })),
    revTrend: revenueTrend(thisMonthRevenue, lastMonthRevenue),
  };
}

/** Whether the chart has anything to draw. */
export function chartHasData(points: readonly ChartPoint[]): boolean {
  return points.some((p) => p.ingresos > 0 || p.gastos > 0);
}

/** The sum of the grand totals of the given invoices. */
export function grandTotalSum(invoices: readonly DashboardInvoice[]): number {
  return invoices.reduce((sum, inv) => sum + amount(inv.grandTotal), 0);
}
