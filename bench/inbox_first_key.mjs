#!/usr/bin/env node
// The inbox's first search keystroke against the ones after it, in Chromium
// against the development server: with 2,000 communications over 200
// contacts, the inbox is opened from the sidebar, left to settle, and a
// search typed one key at a time; each key is timed from its input event
// until a frame is drawn with the list showing that search's rows. The first
// key of each opening is reported against the median of the later keys of
// the same openings (the baseline of the same run).
//
//   node bench/inbox_first_key.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... COMMUNICATIONS=2000 ROUNDS=7 node bench/inbox_first_key.mjs
//   PROFILE=1 ...   also prints where the first key of the last opening spent its time
import { loadavg } from 'node:os';
import { benchSession, keystrokeTimes, median, putRecords, runBench, timedOpening } from './support.mjs';
import { CONTACTS, communication, contact } from './inbox_book.mjs';

const COMMUNICATIONS = Number(process.env.COMMUNICATIONS ?? 2000);
const ROUNDS = Number(process.env.ROUNDS ?? 7);
const QUERY = 'nervi'; // one contact in twenty holds it

const lower = (v) => String(v ?? '').toLowerCase();

/** A page expression: the list shows as many rows as the typed prefix matches, as a windowed list tells it. */
function listShows() {
  const all = Array.from({ length: COMMUNICATIONS }, (_, i) => communication(i));
  const names = new Map(Array.from({ length: CONTACTS }, (_, i) => [`k-${i}`, contact(i).name]));
  const counts = {};
  for (let n = 1; n <= QUERY.length; n++) {
    const typed = QUERY.slice(0, n);
    counts[typed] = all.filter((c) =>
      [names.get(c.contactId), c.subject, c.content].some((v) => lower(v).includes(typed)),
    ).length;
  }
  return `(() => {
    const wanted = ${JSON.stringify(counts)}[typed];
    const row = document.querySelector('[data-testid="communication-row"]');
    return (row ? Number(row.getAttribute('aria-setsize')) : 0) === wanted;
  })()`;
}

/** The functions that took the most self time in a CPU profile, in milliseconds. */
function heaviest(profile, count = 12) {
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const deltas = profile.timeDeltas;
  profile.samples.forEach((id, k) => {
    const { callFrame } = byId.get(id);
    const name = `${callFrame.functionName || '(anonymous)'} ${callFrame.url.split('/').pop()}:${callFrame.lineNumber + 1}`;
    self.set(name, (self.get(name) ?? 0) + (deltas[k] ?? 0) / 1000);
  });
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, count);
}

/** The machine's load averages over 1, 5 and 15 minutes, as uptime prints them. */
const load = () =>
  `, load ${loadavg()
    .map((l) => l.toFixed(2))
    .join(' ')}`;

async function main() {
  await benchSession('inbox-key', async ({ ipc, url, page }) => {
    await putRecords(ipc, 'contacts', contact, 0, CONTACTS);
    await putRecords(ipc, 'communications', communication, 0, COMMUNICATIONS);
    const settled = listShows();
    // FRESH=1: each opening loads the page afresh at the inbox, and the search is typed as soon as the rows show.
    const fresh = Boolean(process.env.FRESH);
    const opening = async () => {
      if (!fresh)
        return timedOpening(page, url, '/settings', 'Comunicaciones', '[data-testid="communication-row"]');
      await page.goto(`${url}/inbox`);
      await page.waitForSelector('[data-testid="communication-row"]');
    };
    await opening();
    const first = [];
    const next = [];
    const profiled = process.env.PROFILE ? await page.context().newCDPSession(page) : null;
    for (let round = 0; round < ROUNDS; round++) {
      await opening();
      if (!fresh) await page.waitForTimeout(500);
      const last = round === ROUNDS - 1;
      if (profiled && last) {
        await profiled.send('Profiler.enable');
        await profiled.send('Profiler.setSamplingInterval', { interval: 200 });
        await profiled.send('Profiler.start');
      }
      const keys = await keystrokeTimes(page, QUERY.slice(0, 1), settled);
      if (profiled && last) {
        const { profile } = await profiled.send('Profiler.stop');
        console.log('first key, self time by function (ms):');
        for (const [name, ms] of heaviest(profile)) console.log(`  ${ms.toFixed(1).padStart(7)}  ${name}`);
      }
      // The later keys: the box is emptied by keystrokeTimes, so the whole search is typed again.
      const all = await keystrokeTimes(page, QUERY, settled);
      first.push(keys[0]);
      next.push(...all.slice(1));
    }
    const base = median(next);
    console.log(
      `inbox, ${COMMUNICATIONS} communications, ${ROUNDS} openings; search typed "${QUERY}"${load()}`,
    );
    console.log(`  first key per opening (ms): ${first.map((t) => t.toFixed(0)).join(' ')}`);
    console.log(`  later keys (ms):            ${next.map((t) => t.toFixed(0)).join(' ')}`);
    console.log(
      `first key median ${median(first).toFixed(1)} ms   later keys median ${base.toFixed(1)} ms   ` +
        `ratio ${(median(first) / base).toFixed(2)}x (slowest first key ${Math.max(...first).toFixed(0)} ms)`,
    );
  });
}

runBench(main);
