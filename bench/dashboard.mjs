#!/usr/bin/env node
// Dashboard with many records: time from the click on "Dashboard" in the
// sidebar until the four key figures are shown (no "—" left), and until the
// chart's bars are drawn, for 1,000 and then 10,000 stored invoices and
// expenses in the same run (the second figures against the first as their
// baseline).
//
//   node bench/dashboard.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=1000,10000 ROUNDS=7 node bench/dashboard.mjs
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(join(root, 'ui/package.json'))('playwright-core');
const DEVSERVER = process.env.BRENVALDO_DEVSERVER ?? join(root, 'build/brenvaldo-devserver');
const SIZES = (process.env.SIZES ?? '1000,10000').split(',').map(Number);
const ROUNDS = Number(process.env.ROUNDS ?? 7);
const QUOTES = 200;

function startServer(configHome) {
  const child = spawn(DEVSERVER, ['--port', '0'], {
    env: { ...process.env, XDG_CONFIG_HOME: configHome, BRENVALDO_LOG_STYLE: 'never' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolvePort, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolvePort({ child, url: `http://127.0.0.1:${m[1]}` });
    });
    child.on('exit', (code) => reject(new Error(`devserver exited with ${code}`)));
  });
}

function ipcClient(url) {
  return async (cmd, args) => {
    const res = await fetch(`${url}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Origin: url },
      body: JSON.stringify({ cmd, args }),
    });
    const envelope = await res.json();
    if (!envelope.ok) throw new Error(envelope.error);
    return envelope.value;
  };
}

/** Runs the tasks with a few requests in flight. */
async function inParallel(count, task, width = 16) {
  let next = 0;
  const worker = async () => {
    while (next < count) await task(next++);
  };
  await Promise.all(Array.from({ length: width }, worker));
}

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

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** In the page: from the click on "Dashboard" until the figures are shown and until the chart's bars are drawn. */
async function timeToFigures(page) {
  return page.evaluate(
    () =>
      new Promise((done) => {
        const link = [...document.querySelectorAll('nav a')].find(
          (a) => a.textContent.trim() === 'Dashboard',
        );
        const start = performance.now();
        let figures = null;
        link.click();
        const check = () => {
          const values = [...document.querySelectorAll('[data-testid="figure-value"]')];
          if (figures === null && values.length === 4 && values.every((v) => v.textContent !== '—'))
            figures = performance.now() - start;
          if (figures !== null && document.querySelector('.recharts-bar-rectangle')) {
            done({ figures, chart: performance.now() - start });
          } else requestAnimationFrame(check);
        };
        check();
      }),
  );
}

async function openOtherPage(page, url) {
  await page.goto(`${url}/items`);
  await page.waitForSelector('nav a');
  await page.waitForTimeout(200);
}

async function measure(page, url) {
  const figures = [];
  const chart = [];
  for (let round = 0; round < ROUNDS; round++) {
    await openOtherPage(page, url);
    const t = await timeToFigures(page);
    figures.push(t.figures);
    chart.push(t.chart);
  }
  return { figures: median(figures), chart: median(chart) };
}

async function main() {
  const base = '/home/brenvaldo-bench';
  mkdirSync(base, { recursive: true });
  const dataFolder = mkdtempSync(join(base, 'dash-'));
  const configHome = mkdtempSync(join(tmpdir(), 'brenvaldo-bench-config-'));
  mkdirSync(join(configHome, 'com.brenvaldo.ostrel'), { recursive: true });
  writeFileSync(join(configHome, 'com.brenvaldo.ostrel', 'data_path.txt'), dataFolder);
  const { child, url } = await startServer(configHome);
  const ipc = ipcClient(url);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
  });
  try {
    await ipc('init_data_folder', { path: dataFolder });
    await inParallel(QUOTES, (i) => ipc('db_put', { table: 'quotes', id: `q-${i}`, data: quoteRecord(i) }));
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 820 } })).newPage();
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
    console.log(`dashboard, median of ${ROUNDS} rounds (ms), ${QUOTES} quotes`);
    console.log('invoices+expenses  figures  chart   figures ×  chart ×');
    for (const r of results) {
      console.log(
        `${String(r.size).padStart(17)}  ${r.figures.toFixed(0).padStart(7)}  ${r.chart.toFixed(0).padStart(5)}` +
          `   ${(r.figures / baseline.figures).toFixed(2).padStart(8)}  ${(r.chart / baseline.chart).toFixed(2).padStart(6)}`,
      );
    }
  } finally {
    await browser.close();
    child.kill('SIGTERM');
    rmSync(dataFolder, { recursive: true, force: true });
    rmSync(configHome, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
