#!/usr/bin/env node
// Documents list with many invoices: time from navigation to the first rows,
// to a search answer that needs the whole list, and per search keystroke, for
// 1,000 and then 10,000 stored invoices in the same run (the second figure
// against the first as its baseline).
//
//   node bench/documents_list.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=1000,10000 ROUNDS=7 node bench/documents_list.mjs
import {
  benchSession,
  eachSize,
  keystrokeTimes,
  median,
  openPath,
  putRecords,
  runBench,
  runSettings,
  timedOpening,
} from './support.mjs';

const { SIZES, ROUNDS } = runSettings('1000,10000', 7);
const CLIENTS = 200;
const QUERY = 'nervi'; // typed one key at a time; matches one client in twenty

function clientRecord(i) {
  const name = i % 20 === 0 ? `Talleres Nervión ${i} SL` : `Cliente ${i} SL`;
  return {
    id: `c-${i}`,
    type: 'client',
    name,
    nif: `B${String(i).padStart(8, '0')}`,
    email: `c${i}@example.es`,
  };
}

function invoiceRecord(i) {
  const day = String((i % 28) + 1).padStart(2, '0');
  const month = String((i % 12) + 1).padStart(2, '0');
  const lines = [
    {
      id: `l-${i}-1`,
      description: 'Servicio mensual',
      quantity: 1 + (i % 5),
      price: 40 + (i % 97),
      vatPct: 21,
      discountPct: 0,
      retentionPct: 15,
    },
    {
      id: `l-${i}-2`,
      description: 'Material',
      quantity: 2,
      price: 12.5,
      vatPct: 10,
      discountPct: 5,
      retentionPct: 0,
    },
  ];
  const base = lines.reduce((s, l) => s + l.quantity * l.price * (1 - l.discountPct / 100), 0);
  const vat = lines.reduce(
    (s, l) => s + (l.quantity * l.price * (1 - l.discountPct / 100) * l.vatPct) / 100,
    0,
  );
  const retention = (lines[0].quantity * lines[0].price * 15) / 100;
  const round = (x) => Math.round((x + Number.EPSILON) * 100) / 100;
  return {
    id: `inv-${i}`,
    number: `F2025-${String(i + 1).padStart(3, '0')}`,
    date: `2025-${month}-${day}`,
    dueDate: `2025-${month}-28`,
    status: ['sent', 'paid', 'draft', 'overdue'][i % 4],
    contactId: `c-${i % CLIENTS}`,
    lines,
    notes: 'Pago por transferencia a 30 días.',
    internalNotes: '',
    baseTotal: round(base),
    vatTotal: round(vat),
    retentionTotal: round(retention),
    grandTotal: round(base + vat - retention),
    updatedAt: Date.now(),
  };
}

/**
 * In the page: from the click on "Facturas", with a search for the oldest
 * invoice's number typed as soon as the box is there, until its row is on
 * screen; that is when the whole list has been read.
 */
async function timeToWholeList(page, number) {
  return page.evaluate(
    (wanted) =>
      new Promise((done) => {
        const link = [...document.querySelectorAll('nav a')].find((a) => a.textContent.trim() === 'Facturas');
        const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
        const start = performance.now();
        link.click();
        const check = () => {
          const input = document.querySelector('input[type="search"]');
          if (input && input.value !== wanted) {
            setValue.call(input, wanted);
            input.dispatchEvent(new Event('input', { bubbles: true }));
          }
          const cells = document.querySelectorAll('[data-testid="document-row"] td:first-child');
          if ([...cells].some((cell) => cell.textContent === wanted)) done(performance.now() - start);
          else requestAnimationFrame(check);
        };
        check();
      }),
    number,
  );
}

async function measure(page, url) {
  const firstRows = [];
  const wholeList = [];
  const keys = [];
  for (let round = 0; round < ROUNDS; round++) {
    firstRows.push(await timedOpening(page, url, '/', 'Facturas', '[data-testid="document-row"]'));
    await page.waitForTimeout(100);
    keys.push(...(await keystrokeTimes(page, QUERY)));
    await openPath(page, url, '/');
    wholeList.push(await timeToWholeList(page, invoiceRecord(0).number));
  }
  return {
    firstRows: median(firstRows),
    wholeList: median(wholeList),
    keyMedian: median(keys),
    keyMax: Math.max(...keys),
  };
}

async function main() {
  await benchSession('docs', async ({ ipc, url, page }) => {
    await putRecords(ipc, 'contacts', clientRecord, 0, CLIENTS);
    const results = [];
    await eachSize(
      SIZES,
      (from, size) => putRecords(ipc, 'invoices', invoiceRecord, from, size),
      async (size) => results.push({ size, ...(await measure(page, url)) }),
    );
    const baseline = results[0];
    console.log(`documents list, median of ${ROUNDS} rounds (ms); search typed "${QUERY}" one key at a time`);
    console.log('invoices  first rows  whole list  key median  key max   first rows ×  key ×');
    for (const r of results) {
      console.log(
        [
          String(r.size).padStart(8),
          r.firstRows.toFixed(1).padStart(11),
          r.wholeList.toFixed(1).padStart(11),
          r.keyMedian.toFixed(1).padStart(11),
          r.keyMax.toFixed(1).padStart(8),
          (r.firstRows / baseline.firstRows).toFixed(2).padStart(14),
          (r.keyMedian / baseline.keyMedian).toFixed(2).padStart(6),
        ].join(' '),
      );
    }
  });
}

runBench(main);
