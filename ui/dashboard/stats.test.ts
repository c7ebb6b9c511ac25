// @vitest-environment node
import {
  conversionRate,
  dashboardStats,
  dashboardStatsOfColumns,
  DATED_INVOICE_FIELDS,
  needsCreationTimes,
  EXPENSE_FIELDS,
  INVOICE_FIELDS,
  QUOTE_FIELDS,
  revenueTrend,
  roundHalfAwayFromZero,
  type DashboardInvoice,
} from './stats';
import { TIME_ZONES, inTimeZone } from './testing/timeZone';

// The clock is pinned in the middle of March 2025, March in both zones.
const NOW = Date.UTC(2025, 2, 15, 12, 0);

const invoices: DashboardInvoice[] = [
  { id: 'i1', status: 'paid', date: '2025-03-01', grandTotal: 500, number: 'F2025-004' },
  { id: 'i2', status: 'paid', date: '2025-02-28', grandTotal: 400, number: 'F2025-003' },
  { id: 'i3', status: 'paid', date: '2024-12-10', grandTotal: 300, number: 'F2024-009' },
  { id: 'i4', status: 'paid', date: '2024-09-30', grandTotal: 999, number: 'F2024-007' },
  { id: 'i5', status: 'sent', date: '2025-03-10', grandTotal: 250, paidAmount: 100 } as DashboardInvoice,
  { id: 'i6abcdef-1234', status: 'overdue', date: '2024-11-02', grandTotal: 150 },
  { id: 'i7', status: 'draft', date: '2025-03-12', grandTotal: 1000 },
  { id: 'i8', status: 'paid', date: 'ayer', grandTotal: 70 },
  { id: 'i9', status: 'paid', date: '2025-03-20' }, // no total counts as 0
];

const expenses = [
  { date: '2025-03-01', total: 121 },
  { date: '2025-03-31', total: 60.5 },
  { date: '2025-02-01', total: 10 },
  { date: '2024-10-01', total: 5 },
  { total: 7 },
  { date: '2025-04-01', total: 1000 },
  { date: '2025-03-02' },
];

const quotes = [{ status: 'accepted' }, { status: 'converted' }, { status: 'rejected' }];

describe.each(TIME_ZONES)('dashboardStats in %s', (zone) => {
  inTimeZone(zone);
  const stats = () => dashboardStats(invoices, expenses, quotes, NOW);

  it('sums the collected income of this and last month by the stored dates', () => {
    expect(stats().thisMonthRevenue).toBe(500);
    expect(stats().lastMonthRevenue).toBe(400);
    expect(stats().revTrend).toBe(25);
  });

  it('counts sent and overdue invoices whole as pending, whatever was paid on them', () => {
    expect(stats().pendingAmount).toBe(400);
    expect(stats().pendingInvoices.map((i) => i.id)).toEqual(['i5', 'i6abcdef-1234']);
    expect(stats().overdueInvoices.map((i) => i.id)).toEqual(['i6abcdef-1234']);
  });

  it('sums the expenses of this month', () => {
    expect(stats().thisMonthExpenses).toBe(181.5);
  });

  it('gives the conversion rate of the quotes', () => {
    expect(stats().convRate).toBe(67);
  });

  // Records holding the members alone, a missing one absent or null.
  it.each([
    ['absent', false],
    ['null', true],
  ])(
    'gives the same figures from the members it asks the host for as from whole records (missing ones %s)',
    (_missing, asNull) => {
      const cut = <T extends object>(records: readonly T[], fields: readonly string[]) =>
        records.map(
          (r) =>
            Object.fromEntries(
              asNull
                ? fields.map((key) => [key, (r as Record<string, unknown>)[key] ?? null])
                : Object.entries(r).filter(([key]) => fields.includes(key)),
            ) as T,
        );
      const cutInvoices = cut(invoices, INVOICE_FIELDS);
      const figures = (s: ReturnType<typeof stats>, list: readonly DashboardInvoice[]) => ({
        ...s,
        pendingInvoices: s.pendingInvoices.map((i) => list.indexOf(i)),
        overdueInvoices: s.overdueInvoices.map((i) => list.indexOf(i)),
      });
      const fromMembers = dashboardStats(
        cutInvoices,
        cut(expenses, EXPENSE_FIELDS),
        cut(quotes, QUOTE_FIELDS),
        NOW,
      );
      expect(figures(fromMembers, cutInvoices)).toEqual(figures(stats(), invoices));
    },
  );

  // As the host sends them: the members alone, one array per member, a missing one null.
  it('gives the same figures from the columns it asks the host for as from whole records', () => {
    const columns = <K extends string>(records: readonly object[], fields: readonly K[]) =>
      Object.fromEntries(
        fields.map((key) => [key, records.map((r) => (r as Record<string, unknown>)[key] ?? null)]),
      ) as Record<K, unknown[]>;
    const whole = stats();
    const fromColumns = dashboardStatsOfColumns(
      columns(invoices, INVOICE_FIELDS),
      columns(expenses, EXPENSE_FIELDS),
      columns(quotes, QUOTE_FIELDS),
      NOW,
    );
    const places = (listed: readonly object[]) => listed.map((i) => invoices.indexOf(i as DashboardInvoice));
    expect({
      ...fromColumns,
      pendingInvoices: fromColumns.pendingInvoices.map((i) => i.at),
      overdueInvoices: fromColumns.overdueInvoices.map((i) => i.at),
    }).toEqual({
      ...whole,
      pendingInvoices: places(whole.pendingInvoices),
      overdueInvoices: places(whole.overdueInvoices),
    });
    expect(fromColumns.overdueInvoices).toEqual([{ at: 5, grandTotal: 150 }]);
  });

  it('groups six months, oldest first, the previous year included', () => {
    expect(stats().chartData).toEqual([
      { mes: 'Oct', ingresos: 0, gastos: 5 },
      { mes: 'Nov', ingresos: 0, gastos: 0 },
      { mes: 'Dic', ingresos: 300, gastos: 0 },
      { mes: 'Ene', ingresos: 0, gastos: 0 },
      { mes: 'Feb', ingresos: 400, gastos: 10 },
      { mes: 'Mar', ingresos: 500, gastos: 181.5 },
    ]);
  });

  it('takes December of the year before as the month before January', () => {
    const january = Date.UTC(2025, 0, 15, 12);
    const result = dashboardStats(invoices, expenses, quotes, january);
    expect(result.lastMonthRevenue).toBe(300);
    const labels = result.chartData.map((p) => p.mes);
    expect([labels[0], ...labels.slice(2)]).toEqual(['Ago', 'Oct', 'Nov', 'Dic', 'Ene']);
    expect(result.chartData[1].ingresos).toBe(999);
  });

  it('gives zeros and no trend without any record', () => {
    const empty = dashboardStats([], [], [], NOW);
    expect(empty).toMatchObject({
      thisMonthRevenue: 0,
      lastMonthRevenue: 0,
      pendingAmount: 0,
      thisMonthExpenses: 0,
      convRate: 0,
      revTrend: null,
      pendingInvoices: [],
      overdueInvoices: [],
    });
    expect(empty.chartData.every((p) => p.ingresos === 0 && p.gastos === 0)).toBe(true);
  });
});

describe('the current month follows the local calendar', () => {
  // 1 March 2025 at 03:00 UTC: March in Madrid, still February in Los Angeles.
  const now = Date.UTC(2025, 2, 1, 3, 0);
  const data: DashboardInvoice[] = [
    { id: 'a', status: 'paid', date: '2025-03-01', grandTotal: 500 },
    { id: 'b', status: 'paid', date: '2025-02-10', grandTotal: 200 },
    { id: 'c', status: 'paid', date: '', createdAt: now, grandTotal: 40 },
  ];

  describe('in Madrid', () => {
    inTimeZone('Europe/Madrid');
    it('is March', () => {
      const stats = dashboardStats(data, [], [], now);
      expect([stats.thisMonthRevenue, stats.lastMonthRevenue]).toEqual([540, 200]);
      expect(stats.chartData.at(-1)?.mes).toBe('Mar');
    });
  });

  describe('in Los Angeles', () => {
    inTimeZone('America/Los_Angeles');
    it('is February, and an invoice dated 1 March is still in March', () => {
      const stats = dashboardStats(data, [], [], now);
      expect([stats.thisMonthRevenue, stats.lastMonthRevenue]).toEqual([240, 0]);
      expect(stats.chartData.at(-1)?.mes).toBe('Feb');
    });
  });
});

describe('revenueTrend', () => {
  it.each<[number, number, number | null]>([
    [500, 0, null],
    [0, 0, null],
    [500, 400, 25],
    [400, 500, -20],
    [400, 400, 0],
    [804, 800, 1], // +0.5 % goes up
    [796, 800, -1], // −0.5 % goes down, away from zero
    [0, 500, -100],
    [1000, 300, 233],
  ])('this month %s against last month %s gives %s', (thisMonth, lastMonth, trend) => {
    expect(revenueTrend(thisMonth, lastMonth)).toBe(trend);
  });

  it('never gives −0 for a tiny fall', () => {
    expect(Object.is(revenueTrend(999.9, 1000), 0)).toBe(true);
  });
});

describe('roundHalfAwayFromZero', () => {
  it.each([
    [2.5, 3],
    [-2.5, -3],
    [2.4, 2],
    [-2.4, -2],
    [0, 0],
  ])('%s rounds to %s', (value, rounded) => {
    expect(roundHalfAwayFromZero(value)).toBe(rounded);
  });
});

describe('conversionRate', () => {
  const q = (...statuses: string[]) => statuses.map((status) => ({ status }));
  it.each<[string, { status: string }[], number]>([
    ['no quotes', [], 0],
    ['one accepted, one converted, one rejected', q('accepted', 'converted', 'rejected'), 67],
    ['one of eight accepted: 12.5 rounds up', q('accepted', ...Array(7).fill('sent')), 13],
    ['only drafts', q('draft', 'draft'), 0],
    ['all converted', q('converted', 'converted'), 100],
  ])('%s', (_name, list, rate) => {
    expect(conversionRate(list)).toBe(rate);
  });
});

describe('needsCreationTimes', () => {
  it.each([
    ['a paid invoice without a date', [{ status: 'paid', date: null }], true],
    ['a paid invoice with an empty date', [{ status: 'paid', date: '' }], true],
    ['paid invoices with dates, even unreadable ones', [{ status: 'paid', date: 'ayer' }], false],
    [
      'a draft or a sent invoice without a date',
      [
        { status: 'draft', date: null },
        { status: 'sent', date: '' },
      ],
      false,
    ],
    ['no invoice', [], false],
  ])('is %s: %s', (_case, list, needed) => {
    const columns = { status: list.map((i) => i.status), date: list.map((i) => i.date) };
    expect(needsCreationTimes(columns)).toBe(needed);
  });

  it('gives the same figures without the creation times where none is needed', () => {
    const columns = (fields: readonly string[]) =>
      Object.fromEntries(
        fields.map((key) => [
          key,
          invoices.map((r) => (r as unknown as Record<string, unknown>)[key] ?? null),
        ]),
      );
    const dated = columns(DATED_INVOICE_FIELDS) as Record<'status' | 'date' | 'grandTotal', unknown[]>;
    expect(needsCreationTimes(dated)).toBe(false);
    const noExpenses = { date: [], total: [] };
    const noQuotes = { status: [] };
    expect(dashboardStatsOfColumns({ ...dated, createdAt: [] }, noExpenses, noQuotes, NOW)).toEqual(
      dashboardStatsOfColumns(
        columns(INVOICE_FIELDS) as Record<(typeof INVOICE_FIELDS)[number], unknown[]>,
        noExpenses,
        noQuotes,
        NOW,
      ),
    );
  });
});
