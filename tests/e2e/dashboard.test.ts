// The dashboard in Chromium against the development server: an empty store,
// then a fixed data set under a pinned clock in two time zones (figures,
// trend, chart, overdue list), "—" while the lists have not answered, and
// the links.
import { beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { storedContact, storedExpense, storedInvoice, storedQuote } from '../helpers/records';
import { useApp } from './support';
import { plainSpaces } from './ui';
import type { HostRecord } from '../../ui/data/testing/hostApi';

const app = useApp('/');

const figureTexts = async (page: Page) =>
  (await page.getByTestId('figure-card').allTextContents()).map(plainSpaces);
const statTexts = async (page: Page) =>
  (await page.getByTestId('stat-card').allTextContents()).map(plainSpaces);

describe('with no records', () => {
  it('shows zeros, the empty chart panel and no overdue card', async () => {
    const page = app.page;
    await page.getByRole('heading', { name: 'Panel de Control' }).waitFor();
    await page.getByText('Resumen general de tu actividad.').waitFor();
    await expect
      .poll(() => figureTexts(page))
      .toEqual([
        'Ingresos cobrados (mes)0 €',
        'Pendiente de cobro0 €0 facturas',
        'Vencidas0',
        'Gastos (mes)0 €vs 0 € ingresos',
      ]);
    expect(await statTexts(page)).toEqual([
      'Facturas0',
      'Presupuestos00% conversión',
      'Contactos0',
      'Catálogo0',
    ]);
    await page.getByText('Los datos aparecerán cuando haya facturas y gastos registrados.').waitFor();
    expect(await page.getByTestId('revenue-chart').count()).toBe(0);
    expect(await page.getByText('Facturas vencidas').count()).toBe(0);
    expect(await page.getByText('vs mes anterior').count()).toBe(0);
  });
});

describe('with a fixed data set', () => {
  // Only the totals count here: the invoices carry no lines.
  const invoice = (id: string, fields: Record<string, unknown>) =>
    storedInvoice(id, { number: `F2025-${id}`, contactId: 'c1', lines: [], ...fields });
  const invoices = [
    invoice('001', { status: 'paid', date: '2025-03-01', grandTotal: 500 }),
    invoice('002', { status: 'paid', date: '2025-02-10', grandTotal: 400 }),
    invoice('003', { status: 'paid', date: '2024-12-05', grandTotal: 300 }),
    invoice('004', { status: 'sent', date: '2025-03-02', grandTotal: 250, paidAmount: 100 }),
    invoice('005', { status: 'draft', date: '2025-03-03', grandTotal: 1000 }),
    ...Array.from({ length: 7 }, (_, k) =>
      invoice(`9${k}`, {
        status: 'overdue',
        date: `2025-01-${String(20 - k).padStart(2, '0')}`,
        grandTotal: 100,
      }),
    ),
  ];
  // The last overdue invoice written has never been numbered: its row shows its id.
  invoices[11] = { ...invoices[11], id: 'abcdef12-3456-4789-8abc-def012345678', number: '' };
  const expenses = [
    storedExpense('e1', { date: '2025-03-01', amount: 100, vatAmount: 21, total: 121, concept: 'Luz' }),
    storedExpense('e2', { date: '2025-03-31', amount: 50, vatAmount: 10.5, total: 60.5, concept: 'Agua' }),
    storedExpense('e3', {
      date: '2025-02-01',
      amount: 10,
      vatPct: 0,
      vatAmount: 0,
      total: 10,
      concept: 'Sellos',
    }),
  ];
  const quotes = ['accepted', 'converted', 'rejected'].map((status, i) =>
    storedQuote(`q${i}`, { number: `P2025-00${i + 1}`, status, date: '2025-03-01' }),
  );

  beforeAll(async () => {
    // The lists come newest write first: a short pause between writes keeps their order certain.
    const put = async (table: string, data: HostRecord) => {
      await app.api.put(table, data);
      await new Promise((r) => setTimeout(r, 3));
    };
    for (const r of invoices) await put('invoices', r);
    for (const r of expenses) await put('expenses', r);
    for (const r of quotes) await put('quotes', r);
    await put('contacts', storedContact('c1', { name: 'Talleres Nervión SL' }));
    await put('contacts', storedContact('s1', { type: 'supplier', name: 'Iberluz' }));
    await put('items', { id: 'i1', name: 'Diseño web', price: 100 });
  });

  /** A page of its own in the time zone, with the clock fixed at noon UTC on 15 March 2025. */
  async function openPinned(
    timezoneId: string,
    path = '/',
  ): Promise<{ context: BrowserContext; page: Page }> {
    const context = await app.browser.newContext({ timezoneId, viewport: { width: 1280, height: 820 } });
    const page = await context.newPage();
    await page.clock.setFixedTime(new Date(Date.UTC(2025, 2, 15, 12, 0)));
    await page.goto(app.server.url + path);
    await page.waitForSelector('nav', { timeout: 20_000 });
    return { context, page };
  }

  it.each(['America/Los_Angeles', 'Europe/Madrid'])('shows the figures of March 2025 in %s', async (zone) => {
    const { context, page } = await openPinned(zone);
    try {
      await expect
        .poll(() => figureTexts(page))
        .toEqual([
          'Ingresos cobrados (mes)500 €25% vs mes anterior',
          'Pendiente de cobro950 €8 facturas',
          'Vencidas7700 €',
          'Gastos (mes)182 €vs 500 € ingresos',
        ]);
      expect(await statTexts(page)).toEqual([
        'Facturas12',
        'Presupuestos367% conversión',
        'Contactos2',
        'Catálogo1',
      ]);
      expect(await page.locator('.db-trend--up').count()).toBe(1);

      const chart = page.getByTestId('revenue-chart');
      await chart.locator('.recharts-bar-rectangle').first().waitFor();
      // Month labels first, then the value axis.
      const ticks = () => chart.locator('.recharts-cartesian-axis-tick-value').allTextContents();
      await expect
        .poll(async () => (await ticks()).slice(0, 6))
        .toEqual(['Oct', 'Nov', 'Dic', 'Ene', 'Feb', 'Mar']);
      await page.getByText('Ingresos cobrados', { exact: true }).waitFor();

      const rows = page.getByTestId('overdue-row');
      expect((await rows.allTextContents()).map(plainSpaces)).toEqual([
        'abcdef12Talleres Nervión SL100 €Ver',
        'F2025-95Talleres Nervión SL100 €Ver',
        'F2025-94Talleres Nervión SL100 €Ver',
        'F2025-93Talleres Nervión SL100 €Ver',
        'F2025-92Talleres Nervión SL100 €Ver',
      ]);
    } finally {
      await context.close();
    }
  });

  it('shows the month of a bar and its amounts when hovered', async () => {
    const { context, page } = await openPinned('Europe/Madrid');
    try {
      const bar = page.getByTestId('revenue-chart').locator('.recharts-bar-rectangle').last();
      await bar.waitFor();
      const box = await page.getByTestId('revenue-chart').boundingBox();
      // The last band is March: hover near the right end of the plot.
      await page.mouse.move(box!.x + box!.width - 40, box!.y + 150);
      const tooltip = page.locator('.db-tooltip');
      await tooltip.waitFor();
      expect(plainSpaces(await tooltip.textContent())).toBe('MarIngresos: 500 €Gastos: 182 €');
    } finally {
      await context.close();
    }
  });

  it('shows "—" and hides the sub-lines until the three lists have answered', async () => {
    const context = await app.browser.newContext({ viewport: { width: 1280, height: 820 } });
    const page = await context.newPage();
    let release!: () => void;
    const held = new Promise<void>((r) => (release = r));
    await page.route('**/ipc', async (route) => {
      const body = route.request().postData() ?? '';
      if (body.includes('"db_query"') && body.includes('"expenses"')) await held;
      await route.continue();
    });
    try {
      await page.goto(app.server.url + '/');
      await page.waitForSelector('nav', { timeout: 20_000 });
      await expect
        .poll(() => statTexts(page))
        .toEqual(['Facturas12', 'Presupuestos3', 'Contactos2', 'Catálogo1']);
      expect(await page.getByTestId('figure-value').allTextContents()).toEqual(['—', '—', '—', '—']);
      expect(await page.locator('.db-figure__sub').count()).toBe(0);
      await page.getByText('Los datos aparecerán cuando haya facturas y gastos registrados.').waitFor();
      expect(await page.getByText('Facturas vencidas').count()).toBe(0);
      release();
      await expect.poll(() => page.getByTestId('figure-value').nth(2).textContent()).toBe('7');
      await page.getByText('Facturas vencidas').waitFor();
    } finally {
      release();
      await context.close();
    }
  });

  it.each([
    [
      'the quick link "Registrar Gasto"',
      (p: Page) => p.getByRole('button', { name: 'Registrar Gasto' }),
      '/expenses',
    ],
    [
      'the quick link "Importar Datos"',
      (p: Page) => p.getByRole('button', { name: 'Importar Datos' }),
      '/import',
    ],
    [
      'the "Catálogo" card',
      (p: Page) => p.getByTestId('stat-card').filter({ hasText: 'Catálogo' }),
      '/items',
    ],
    ['"Ver" on an overdue invoice', (p: Page) => p.getByRole('button', { name: 'Ver' }).first(), '/invoices'],
  ])('%s leads to its screen', async (_name, target, path) => {
    const page = app.page;
    await page.goto(app.server.url + '/');
    await target(page).click();
    await page.waitForURL(app.server.url + path);
  });
});
