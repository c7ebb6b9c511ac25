#!/usr/bin/env node
// Contacts and items pages with many records: time from the click on the
// sidebar entry until the first cards show, and per keystroke of a search
// typed one key at a time until the cards answer it, for 300 and then 3,000
// stored clients and items in the same run (the second figures against the
// first as their baseline). Each case opens its page once untimed first.
//
//   node bench/lists.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=300,3000 ROUNDS=5 node bench/lists.mjs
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

const { SIZES, ROUNDS } = runSettings('300,3000', 5);
const QUERY = '2999';

const PAGES = [
  {
    name: 'contacts',
    table: 'contacts',
    entry: 'Clientes',
    card: '[data-testid="contact-card"]',
    record: (i) => ({
      id: `c-${i}`,
      type: 'client',
      name: `Cliente ${i}`,
      nif: `B${String(i).padStart(8, '0')}`,
      email: `cliente${i}@example.es`,
      phone: '600 000 000',
      address: `Calle Mayor ${i}`,
      city: 'Sevilla',
    }),
    searched: (r) => [r.name, r.email],
  },
  {
    name: 'items',
    table: 'items',
    entry: 'Catálogo',
    card: '[data-testid="item-card"]',
    record: (i) => ({
      id: `i-${i}`,
      name: `Artículo ${i}`,
      sku: `ART-${String(i).padStart(5, '0')}`,
      category: ['Servicios', 'Material', 'Licencias'][i % 3],
      description: 'Descripción del artículo\ncon una segunda línea',
      price: 10 + (i % 90),
      vatPct: 21,
      unit: 'ud.',
      active: true,
    }),
    searched: (r) => [r.name, r.sku, r.category],
  },
];

/** How many records of the page each prefix of the query shows, by the pages' own rule. */
function expectedCounts(page, size) {
  const counts = {};
  for (let n = 1; n <= QUERY.length; n++) {
    const typed = QUERY.slice(0, n).toLowerCase();
    counts[QUERY.slice(0, n)] = Array.from({ length: size }, (_, i) => page.record(i)).filter((r) =>
      page.searched(r).some((v) =>
        String(v ?? '')
          .toLowerCase()
          .includes(typed),
      ),
    ).length;
  }
  return counts;
}

/**
 * A page expression: the cards answer the typed text. A windowed list tells
 * its length in aria-setsize; a list drawn whole by its number of cards.
 */
function answered(page, counts) {
  return `(() => {
    const wanted = ${JSON.stringify(counts)}[typed];
    const cards = document.querySelectorAll(${JSON.stringify(page.card)});
    const item = document.querySelector('[role="listitem"][aria-setsize]');
    const shown = cards.length === 0 ? 0 : item ? Number(item.getAttribute('aria-setsize')) : cards.length;
    return shown === wanted;
  })()`;
}

async function measure(page, url, listPage, size) {
  const first = [];
  const keys = [];
  const settled = answered(listPage, expectedCounts(listPage, size));
  // One opening that is not timed: the first one also compiles the page's
  // code, which would weigh on whichever case happens to run first.
  await timedOpening(page, url, '/settings', listPage.entry, listPage.card);
  for (let round = 0; round < ROUNDS; round++) {
    first.push(await timedOpening(page, url, '/settings', listPage.entry, listPage.card));
    await page.waitForTimeout(200);
    keys.push(...(await keystrokeTimes(page, QUERY, settled)));
  }
  return {
    first: median(first),
    keyMedian: median(keys),
    keyMax: Math.max(...keys),
  };
}

async function main() {
  await benchSession('lists', async ({ ipc, url, page }) => {
    const results = [];
    await eachSize(
      SIZES,
      async (from, size) => {
        for (const listPage of PAGES) await putRecords(ipc, listPage.table, listPage.record, from, size);
      },
      async (size) => {
        for (const listPage of PAGES)
          results.push({
            page: listPage.name,
            size,
            ...(await measure(page, url, listPage, size)),
          });
      },
    );
    console.log(`contacts and items pages, median of ${ROUNDS} rounds (ms); search typed "${QUERY}"`);
    console.log('page      records  first cards  key median  key max   first cards ×  key median ×');
    for (const r of results) {
      const baseline = results.find((b) => b.page === r.page);
      console.log(
        [
          r.page.padEnd(8),
          String(r.size).padStart(8),
          r.first.toFixed(1).padStart(12),
          r.keyMedian.toFixed(1).padStart(11),
          r.keyMax.toFixed(1).padStart(8),
          (r.first / baseline.first).toFixed(2).padStart(15),
          (r.keyMedian / baseline.keyMedian).toFixed(2).padStart(13),
        ].join(' '),
      );
    }
  });
}

runBench(main);
