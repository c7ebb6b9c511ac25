#!/usr/bin/env node
// Dashboard with many records: time from the click on "Dashboard" in the
// sidebar until the record counts show, until the four key figures are shown
// (no "—" left), and until the chart's bars are drawn, for 1,000 and then
// 10,000 stored invoices and expenses in the same run (the second figures
// against the first as their baseline).
//
//   node bench/dashboard.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=1000,10000 ROUNDS=7 node bench/dashboard.mjs
import { benchSession, inParallel, median, openPath, runBench, runSettings } from './support.mjs';

const { SIZES, ROUNDS } = runSettings('1000,10000', 7);
const QUOTES = 200;
const CONTACTS = 50;

/** A stored date i days before today, so the records spread over the last year and a half. */
function daysAgo(i) {
  return new Date(Date.now() - (i % 540) * 86_400_000).toISOString().slice(0, 10);
}

function invoiceRecord(i) {
  const price = 40 + (i % 97);
  return {
    id: `inv-${i}`,
    number: `F2025-${String(i + 1).padStart(4, '0')}`,
    date: daysAgo(i),
    dueDate: daysAgo(i - 30),
    status: ['sent', 'paid', 'draft', 'overdue', 'paid'][i % 5],
    contactId: `c-${i % 50}`,
    lines: [
      {
        id: `l-${i}`,
        description: 'Servicio mensual',
        quantity: 2,
        price,
        vatPct: 21,
        discountPct: 0,
        retentionPct: 15,
      },
    ],
    notes: 'Pago por transferencia a 30 días.',
    internalNotes: '',
    baseTotal: 2 * price,
    vatTotal: 0.42 * price,
    retentionTotal: 0.3 * price,
    grandTotal: 2.12 * price,
    updatedAt: Date.now(),
  };
}

function expenseRecord(i) {
  const amount = 10 + (i % 230);
  return {
    id: `exp-${i}`,
    date: daysAgo(i * 7),
    supplierId: `s-${i % 20}`,
    category: ['Suministros', 'Software', 'Oficina', 'Viajes'][i % 4],
    concept: `Compra ${i}`,
    amount,
    vatPct: 21,
    vatAmount: amount * 0.21,
    total: amount * 1.21,
    paymentMethod: 'card',
    paid: i % 3 !== 0,
    deductible: true,
    createdAt: Date.now(),
    updatedAt: Date.now(),
  };
}

function quoteRecord(i) {
  return {
    id: `q-${i}`,
    number: `P2025-${i}`,
    date: daysAgo(i),
    status: ['accepted', 'sent', 'converted', 'rejected'][i % 4],
    grandTotal: 100,
  };
}

/**
 * In the page: from the click on "Dashboard" until the four record counts
 * show their numbers, until the four key figures are shown (no "—" left),
 * and until the chart's bars are drawn.
 */
async function timeToFigures(page) {
  return page.evaluate(
    () =>
      new Promise((done) => {
        const link = [...document.querySelectorAll('nav a')].find(
          (a) => a.textContent.trim() === 'Dashboard',
        );
        const start = performance.now();
        const times = {};
        link.click();
        const check = () => {
          const now = performance.now() - start;
          const counts = [...document.querySelectorAll('.db-stat__value')];
          if (times.counts === undefined && counts.length === 4 && counts.every((v) => v.textContent !== '0'))
            times.counts = now;
          const values = [...document.querySelectorAll('[data-testid="figure-value"]')];
          if (
            times.figures === undefined &&
            values.length === 4 &&
            values.every((v) => v.textContent !== '—')
          )
            times.figures = now;
          if (times.chart === undefined && document.querySelector('.recharts-bar-rectangle'))
            times.chart = now;
          if (times.counts !== undefined && times.figures !== undefined && times.chart !== undefined)
            done(times);
          else requestAnimationFrame(check);
        };
        check();
      }),
  );
}

async function measure(page, url) {
  const rounds = [];
  for (let round = 0; round < ROUNDS; round++) {
    await openPath(page, url, '/items');
    rounds.push(await timeToFigures(page));
  }
  const of = (key) => median(rounds.map((r) => r[key]));
  return { counts: of('counts'), figures: of('figures'), chart: of('chart') };
}

async function main() {
  await benchSession('dash', async ({ ipc, url, page }) => {
    await inParallel(QUOTES, (i) => ipc('db_put', { table: 'quotes', id: `q-${i}`, data: quoteRecord(i) }));
    await inParallel(CONTACTS, (i) =>
      ipc('db_put', {
        table: 'contacts',
        id: `c-${i}`,
        data: { id: `c-${i}`, type: 'client', name: `Cliente ${i} SL` },
      }),
    );
    await ipc('db_put', {
      table: 'items',
      id: 'item-1',
      data: { id: 'item-1', name: 'Diseño web', price: 100 },
    });
    const results = [];
    let stored = 0;
    for (const size of SIZES) {
      const from = stored;
      await inParallel(size - from, async (k) => {
        const invoice = invoiceRecord(from + k);
        const expense = expenseRecord(from + k);
        await ipc('db_put', { table: 'invoices', id: invoice.id, data: invoice });
        await ipc('db_put', { table: 'expenses', id: expense.id, data: expense });
      });
      stored = size;
      results.push({ size, ...(await measure(page, url)) });
    }
    const baseline = results[0];
    console.log(`dashboard, median of ${ROUNDS} rounds (ms), ${QUOTES} quotes, ${CONTACTS} contacts`);
    console.log('invoices+expenses  counts  figures  chart   counts ×  figures ×  chart ×');
    const cell = (value, width) => value.toFixed(0).padStart(width);
    const ratio = (value, base, width) => (value / base).toFixed(2).padStart(width);
    for (const r of results) {
      console.log(
        `${String(r.size).padStart(17)}  ${cell(r.counts, 6)}  ${cell(r.figures, 7)}  ${cell(r.chart, 5)}` +
          `   ${ratio(r.counts, baseline.counts, 7)}  ${ratio(r.figures, baseline.figures, 8)}  ${ratio(r.chart, baseline.chart, 7)}`,
      );
    }
  });
}

runBench(main);
