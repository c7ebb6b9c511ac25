#!/usr/bin/env node
// The inbox and the expenses page with many records, in Chromium against the
// development server. Inbox: time from the click on the sidebar entry until
// the first rows show, per keystroke of a search, for a click on a counter
// and for "Marcar como enviado" until the row shows its new status, for
// 1,000 and then 10,000 communications over 200 contacts. Expenses: the first
// row and per search keystroke for 1,000 and then 10,000 expenses; and in a
// second session 1,000 expenses before and after 300 of them get a 300 KB
// receipt, with the page's JavaScript heap after a collection. Each figure
// against the smaller size (or the list without receipts) of the same run.
//
//   node bench/inbox_expenses.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=1000,10000 ROUNDS=5 node bench/inbox_expenses.mjs
import {
  benchSession,
  eachSize,
  keystrokeTimes,
  median,
  putRecords,
  runBench,
  runSettings,
  timedOpening,
} from './support.mjs';
import { CONTACTS, communication, contact } from './inbox_book.mjs';

const { SIZES, ROUNDS } = runSettings('1000,10000', 5);
const RECEIPTS = 300;
const RECEIPT_BYTES = 300 * 1024;
const QUERY = 'nervi'; // typed one key at a time; one contact in twenty and one concept in twenty hold it

const expense = (i) => ({
  id: `e-${i}`,
  date: `2025-${String((i % 12) + 1).padStart(2, '0')}-${String((i % 28) + 1).padStart(2, '0')}`,
  supplierId: `k-${(i % 50) * 4}`,
  category: ['Servicios', 'Software', 'Viajes', 'Oficina'][i % 4],
  concept: i % 20 === 0 ? `Revisión nervios del taller ${i}` : `Compra de material ${i}`,
  amount: 10 + (i % 90),
  vatPct: 21,
  vatAmount: (10 + (i % 90)) * 0.21,
  total: (10 + (i % 90)) * 1.21,
  paymentMethod: 'card',
  paid: i % 5 !== 0,
  deductible: true,
});
const receipt = `data:image/png;base64,${Buffer.alloc(RECEIPT_BYTES, 7).toString('base64')}`;

const lower = (v) => String(v ?? '').toLowerCase();
const prefixes = (count) => {
  const counts = {};
  for (let n = 1; n <= QUERY.length; n++) counts[QUERY.slice(0, n)] = count(QUERY.slice(0, n));
  return counts;
};

/** A page expression: the list shows `counts[typed]` rows, as a windowed list tells it. */
const inboxShows = (counts) => `(() => {
  const wanted = ${JSON.stringify(counts)}[typed];
  const row = document.querySelector('[data-testid="communication-row"]');
  return (row ? Number(row.getAttribute('aria-setsize')) : 0) === wanted;
})()`;
const expensesShow = (counts) => `(() => {
  const wanted = ${JSON.stringify(counts)}[typed];
  const table = document.querySelector('table[aria-rowcount]');
  const rows = document.querySelector('[data-testid="expense-row"]');
  return (rows ? Number(table.getAttribute('aria-rowcount')) - 1 : 0) === wanted;
})()`;

/** In the page: from a step until `done` holds in a drawn frame. */
function timeUntil(page, step, done) {
  return page.evaluate(
    ([stepText, doneText]) =>
      new Promise((resolve) => {
        const run = new Function(stepText);
        const holds = new Function('value', `return (${doneText});`);
        const start = performance.now();
        const state = run();
        const check = () => {
          if (holds(state)) resolve(performance.now() - start);
          else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }),
    [step, done],
  );
}

async function measureInbox(page, url, size) {
  const all = Array.from({ length: size }, (_, i) => communication(i));
  const names = new Map(Array.from({ length: CONTACTS }, (_, i) => [`k-${i}`, contact(i).name]));
  const settled = inboxShows(
    prefixes(
      (typed) =>
        all.filter((c) =>
          [names.get(c.contactId), c.subject, c.content].some((v) => lower(v).includes(typed)),
        ).length,
    ),
  );
  const first = [];
  const keys = [];
  const counter = [];
  const status = [];
  const opening = () =>
    timedOpening(page, url, '/settings', 'Comunicaciones', '[data-testid="communication-row"]');
  await opening();
  for (let round = 0; round < ROUNDS; round++) {
    first.push(await opening());
    await page.waitForTimeout(300);
    step('  search');
    keys.push(...(await keystrokeTimes(page, QUERY, settled)));
    await page.waitForTimeout(200);
    step('  counter');
    // Until the list shows as many rows as the tile counts.
    counter.push(
      await timeUntil(
        page,
        `const tile = [...document.querySelectorAll('.msg-counter')].find((b) => b.textContent.includes('Pendientes'));
         tile.click();
         return Number(tile.querySelector('strong').textContent);`,
        `Number(document.querySelector('[data-testid="communication-row"]')?.getAttribute('aria-setsize')) === value`,
      ),
    );
    await page.evaluate(() =>
      [...document.querySelectorAll('.msg-counter')]
        .find((b) => b.textContent.includes('Pendientes'))
        .click(),
    );
    await page.waitForTimeout(200);
    step('  status');
    // The first row that can still be marked sent, until it shows as sent.
    status.push(
      await timeUntil(
        page,
        `const row = [...document.querySelectorAll('[data-testid="communication-row"]')].find((r) =>
           r.querySelector('[aria-label="Marcar como enviado"]'));
         row.querySelector('[aria-label="Marcar como enviado"]').click();
         return row.querySelector('.msg-row__content').textContent;`,
        `[...document.querySelectorAll('[data-testid="communication-row"]')].some((r) =>
           r.querySelector('.msg-row__content').textContent === value && !r.querySelector('[aria-label="Marcar como enviado"]'))`,
      ),
    );
  }
  return {
    first: median(first),
    key: median(keys),
    counter: median(counter),
    status: median(status),
  };
}

async function measureExpenses(page, url, size) {
  const all = Array.from({ length: size }, (_, i) => expense(i));
  const names = new Map(Array.from({ length: CONTACTS }, (_, i) => [`k-${i}`, contact(i).name]));
  const settled = expensesShow(
    prefixes(
      (typed) =>
        all.filter((e) => lower(e.concept).includes(typed) || lower(names.get(e.supplierId)).includes(typed))
          .length,
    ),
  );
  const first = [];
  const keys = [];
  const heap = [];
  const cdp = await page.context().newCDPSession(page);
  const opening = () => timedOpening(page, url, '/settings', 'Gastos', '[data-testid="expense-row"]');
  await opening();
  for (let round = 0; round < ROUNDS; round++) {
    first.push(await opening());
    await page.waitForTimeout(500);
    await cdp.send('HeapProfiler.collectGarbage');
    heap.push((await cdp.send('Runtime.getHeapUsage')).usedSize / 2 ** 20);
    keys.push(...(await keystrokeTimes(page, QUERY, settled, '.ex-filters input[type="text"]')));
  }
  await cdp.detach();
  return { first: median(first), key: median(keys), heap: median(heap) };
}

/** Progress on standard error, so a long run shows where it is. */
const step = (text) => process.stderr.write(`${new Date().toISOString().slice(11, 19)} ${text}\n`);

const fixed = (n, width) => n.toFixed(1).padStart(width);

async function main() {
  const inbox = [];
  const expenses = [];
  await benchSession('inbox', async ({ ipc, url, page }) => {
    await putRecords(ipc, 'contacts', contact, 0, CONTACTS);
    await eachSize(
      SIZES,
      async (from, size) => {
        await putRecords(ipc, 'communications', communication, from, size);
        await putRecords(ipc, 'expenses', expense, from, size);
      },
      async (size) => {
        step(`inbox, ${size} communications`);
        inbox.push({ size, ...(await measureInbox(page, url, size)) });
        // The statuses the rounds changed (among the newest rows) are put back for the next size.
        await putRecords(ipc, 'communications', communication, size - 3 * ROUNDS, size);
        step(`expenses, ${size}`);
        expenses.push({
          size,
          label: `${size}`,
          ...(await measureExpenses(page, url, size)),
        });
      },
    );
  });
  await benchSession('receipts', async ({ ipc, url, page }) => {
    const size = SIZES[0];
    await putRecords(ipc, 'contacts', contact, 0, CONTACTS);
    await putRecords(ipc, 'expenses', expense, 0, size);
    expenses.push({
      size,
      label: `${size}, no receipts`,
      ...(await measureExpenses(page, url, size)),
    });
    const step = Math.floor(size / RECEIPTS);
    await putRecords(ipc, 'expenses', (k) => ({ ...expense(k * step), attachment: receipt }), 0, RECEIPTS, 4);
    expenses.push({
      size,
      label: `${size}, ${RECEIPTS} receipts`,
      ...(await measureExpenses(page, url, size)),
    });
  });

  console.log(`inbox, median of ${ROUNDS} rounds (ms); search typed "${QUERY}"`);
  console.log('records  first rows  key median  counter  status   first ×  key ×  counter ×  status ×');
  for (const r of inbox) {
    const b = inbox[0];
    console.log(
      [
        String(r.size).padStart(7),
        fixed(r.first, 11),
        fixed(r.key, 11),
        fixed(r.counter, 8),
        fixed(r.status, 7),
        (r.first / b.first).toFixed(2).padStart(9),
        (r.key / b.key).toFixed(2).padStart(6),
        (r.counter / b.counter).toFixed(2).padStart(10),
        (r.status / b.status).toFixed(2).padStart(9),
      ].join(' '),
    );
  }
  console.log(`\nexpenses, median of ${ROUNDS} rounds (ms, MiB); search typed "${QUERY}"`);
  console.log('list                     first row  key median  JS heap   first ×  key ×  heap ×');
  for (const r of expenses) {
    const b = r.label.includes('receipts')
      ? expenses.find((e) => e.label.includes('no receipts'))
      : expenses[0];
    console.log(
      [
        r.label.padEnd(24),
        fixed(r.first, 10),
        fixed(r.key, 11),
        fixed(r.heap, 8),
        (r.first / b.first).toFixed(2).padStart(9),
        (r.key / b.key).toFixed(2).padStart(6),
        (r.heap / b.heap).toFixed(2).padStart(7),
      ].join(' '),
    );
  }
}

runBench(main);
