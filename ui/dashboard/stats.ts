// The dashboard's key figures over the invoices, expenses and quotes lists.
import { invoiceMonthOf, localMonthOf, monthLabel, monthOfDate, type MonthIndex } from './months';

export interface DashboardInvoice {
  id: string;
  status?: unknown;
  date?: unknown;
  createdAt?: unknown;
  grandTotal?: unknown;
  number?: unknown;
  contactId?: string | null;
  contactName?: string | null;
}

export interface DashboardExpense {
  date?: unknown;
  total?: unknown;
}

export interface DashboardQuote {
  status?: unknown;
}

// The members the figures read: the dashboard asks the host for these alone,
// member by member, since whole records of a long list are megabytes and a
// record object per invoice costs more than the figures themselves. The few
// overdue rows it lists are found by their places in the list and read whole
// by their ids.
export const INVOICE_FIELDS = [
  'status',
  'date',
  'createdAt',
  'grandTotal',
] as const satisfies readonly (keyof DashboardInvoice)[];
/**
 * The same without the creation time, which counts only for a paid invoice
 * without a date: read first, and the whole members read only when such an
 * invoice is among them (see needsCreationTimes).
 */
export const DATED_INVOICE_FIELDS = [
  'status',
  'date',
  'grandTotal',
] as const satisfies readonly (typeof INVOICE_FIELDS)[number][];
export const EXPENSE_FIELDS = ['date', 'total'] as const satisfies readonly (keyof DashboardExpense)[];
export const QUOTE_FIELDS = ['status'] as const satisfies readonly (keyof DashboardQuote)[];

/** Lists held member by member: the i-th value of every member belongs to the list's i-th record. */
export type Columns<K extends string> = Readonly<Record<K, readonly unknown[]>>;
export type InvoiceColumns = Columns<(typeof INVOICE_FIELDS)[number]>;
export type ExpenseColumns = Columns<(typeof EXPENSE_FIELDS)[number]>;
export type QuoteColumns = Columns<(typeof QUOTE_FIELDS)[number]>;

/** Whether a paid invoice of the list has no date, so that its creation time gives its month. */
export function needsCreationTimes({ status, date }: Columns<'status' | 'date'>): boolean {
  for (let at = 0; at < status.length; at++) {
    const day = date[at];
    if (status[at] === 'paid' && (day === undefined || day === null || day === '')) return true;
  }
  return false;
}

/** A pending invoice of a list held by columns: its place in the invoices list and its total. */
export interface ListedInvoice {
  at: number;
  grandTotal: unknown;
}

export interface ChartPoint {
  mes: string;
  ingresos: number;
  gastos: number;
}

export interface DashboardStats<I extends { grandTotal?: unknown } = DashboardInvoice> {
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
  return conversionRateOf(quotes.map((q) => q.status));
}

function conversionRateOf(statuses: readonly unknown[]): number {
  if (statuses.length === 0) return 0;
  let won = 0;
  for (const status of statuses) if (status === 'accepted' || status === 'converted') won++;
  return Math.round((won / statuses.length) * 100);
}

/** The named members of records as columns, a missing member as undefined. */
function columnsOf<K extends string>(records: readonly object[], fields: readonly K[]): Columns<K> {
  const columns = {} as Record<K, unknown[]>;
  for (const field of fields) columns[field] = records.map((r) => (r as Record<string, unknown>)[field]);
  return columns;
}

/**
 * Every figure of the dashboard from whole records (or any records holding
 * the members the figures read): the same figures as from their columns,
 * with the pending and overdue invoices the records themselves.
 */
export function dashboardStats<I extends DashboardInvoice>(
  invoices: readonly I[],
  expenses: readonly DashboardExpense[],
  quotes: readonly DashboardQuote[],
  now: number,
): DashboardStats<I> {
  const stats = dashboardStatsOfColumns(
    columnsOf(invoices, INVOICE_FIELDS),
    columnsOf(expenses, EXPENSE_FIELDS),
    columnsOf(quotes, QUOTE_FIELDS),
    now,
  );
  return {
    ...stats,
    pendingInvoices: stats.pendingInvoices.map(({ at }) => invoices[at]),
    overdueInvoices: stats.overdueInvoices.map(({ at }) => invoices[at]),
  };
}

/**
 * Every figure of the dashboard from the lists held by columns, in the lists'
 * order. The current month is the local calendar month of `now`; sums are
 * not rounded, only the display rounds. Each list is read once, in its order,
 * so every sum adds its amounts in list order.
 */
export function dashboardStatsOfColumns(
  invoices: InvoiceColumns,
  expenses: ExpenseColumns,
  quotes: QuoteColumns,
  now: number,
): DashboardStats<ListedInvoice> {
  const current = localMonthOf(now) ?? 0;
  // The chart's months, oldest first; the month before the current one is among them.
  const first = current - (CHART_MONTHS - 1);
  const slotOf = (month: MonthIndex | null) =>
    month !== null && month >= first && month <= current ? month - first : -1;

  const income = new Array<number>(CHART_MONTHS).fill(0);
  const pendingInvoices: ListedInvoice[] = [];
  const overdueInvoices: ListedInvoice[] = [];
  let pendingAmount = 0;
  const { status: statuses, date: dates, createdAt: created, grandTotal: totals } = invoices;
  for (let at = 0; at < statuses.length; at++) {
    const status = statuses[at];
    if (status === 'paid') {
      const slot = slotOf(invoiceMonthOf(dates[at], created[at]));
      if (slot >= 0) income[slot] += amount(totals[at]);
    } else if (status === 'sent' || status === 'overdue') {
      const listed = { at, grandTotal: totals[at] };
      pendingInvoices.push(listed);
      pendingAmount += amount(listed.grandTotal);
      if (status === 'overdue') overdueInvoices.push(listed);
    }
  }
  const spent = new Array<number>(CHART_MONTHS).fill(0);
  const { date: expenseDates, total: expenseTotals } = expenses;
  for (let k = 0; k < expenseDates.length; k++) {
    const slot = slotOf(monthOfDate(expenseDates[k]));
    if (slot >= 0) spent[slot] += amount(expenseTotals[k]);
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
    convRate: conversionRateOf(quotes.status),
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
export function grandTotalSum(invoices: readonly { grandTotal?: unknown }[]): number {
  return invoices.reduce((sum, inv) => sum + amount(inv.grandTotal), 0);
}
