// Expenses and the dashboard in the real window: an expense recorded with a
// receipt picked through the file input, the CSV export saved through the
// host, and the dashboard showing the month's expenses with its chart.
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { recordToasts } from '../e2e/ui';
import { poll, useApp } from './support';

type Stored = { id: string; [field: string]: unknown };

const PDF = Buffer.from('%PDF-1.4\n% recibo de la ventana\n%%EOF\n');

describe('expenses in the window', () => {
  let files: string;
  const receiptPath = () => join(files, 'recibo.pdf');
  const today = () => new Date().toISOString().slice(0, 10);

  beforeAll(() => {
    files = mkdtempSync(join(tmpdir(), 'brenvaldo-receipts-'));
    writeFileSync(receiptPath(), PDF);
  });
  afterAll(() => rmSync(files, { recursive: true, force: true }));
  const app = useApp({ home: 'window' });

  it('records an expense with a receipt picked through the file input', async () => {
    await app.ui.go('Gastos');
    await app.ui.expectHeading('Gastos');
    await app.ui.click('Registrar Gasto');
    await app.ui.dialog.expectHeading('Registrar Gasto');
    await app.ui.dialog.fill('Concepto / Descripción', 'Tóner impresora');
    await app.ui.dialog.fill('Base Imponible', '12.5');
    // WebDriver picks a file for a file input by typing its path (it refuses to click one).
    await app.sendKeys(await app.find('[role=dialog] input[type=file]'), receiptPath());
    await app.waitFor("document.querySelector('[role=dialog] input[type=file]').files.length === 1");
    // A toast lasts 3 s, which a busy machine can spend between two looks:
    // the page keeps every toast text it shows.
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.dialog.click('Guardar Gasto');
    await app.waitFor(`(window.__toasts || []).includes('Gasto registrado')`, 20_000);

    const [expense] = await app.api.all<Stored>('expenses');
    expect(expense).toMatchObject({
      date: today(),
      concept: 'Tóner impresora',
      category: 'General',
      paymentMethod: 'transfer',
      amount: 12.5,
      vatPct: 21,
      vatAmount: 2.625,
      total: 15.125,
      paid: true,
      deductible: true,
      attachment: `data:application/pdf;base64,${PDF.toString('base64')}`,
    });
    await app.ui.expectText('15.13 €');
  });

  it('saves the CSV export through the host', async () => {
    await app.ui.click('Exportar CSV');
    const file = join(app.downloadDir, `gastos_export_${today()}.csv`);
    await poll('the saved CSV file', 10_000, () => (existsSync(file) ? true : undefined));
    expect(readFileSync(file, 'utf8')).toBe(
      'Fecha,Proveedor,Concepto,Categoría,Método,Estado,Base,IVA,Total\n' +
        `${today()},"Varios","Tóner impresora","General",transfer,Pagado,12.50,2.63,15.13`,
    );
  });

  it('shows the expense on the dashboard, with the chart', async () => {
    await app.ui.go('Dashboard');
    await app.ui.expectHeading('Panel de Control');
    const figures = await app.waitFor<string[]>(
      `(() => { const v = [...document.querySelectorAll('[data-testid="figure-value"]')].map((e) => e.textContent);
        return v.length === 4 && !v.includes('—') && v; })()`,
    );
    expect(figures.map((f) => f.replace(/\u00a0/g, ' '))).toEqual(['0 €', '0 €', '0', '15 €']);
    // The chart is loaded on its own; its bars show this month's expense.
    await app.waitFor(
      `document.querySelector('[data-testid="revenue-chart"] .recharts-bar-rectangle')`,
      20_000,
    );
    // Under the bars, the last six months as the es-ES locale names them (the
    // value axis's labels are the numbers).
    const months = await app.execute<string[]>(
      `return [...document.querySelectorAll('[data-testid="revenue-chart"] .recharts-cartesian-axis-tick-value')]
        .map((t) => t.textContent).filter((t) => !/^[0-9]/.test(t));`,
    );
    const short = new Intl.DateTimeFormat('es-ES', { month: 'short', timeZone: 'UTC' });
    const now = new Date();
    const lastSix = Array.from({ length: 6 }, (_, i) => {
      const name = short.format(Date.UTC(now.getFullYear(), now.getMonth() - 5 + i, 15)).replace(/\.$/, '');
      return name.charAt(0).toUpperCase() + name.slice(1);
    });
    expect(months).toEqual(lastSix);
  });
});
