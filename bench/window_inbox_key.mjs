#!/usr/bin/env node
// The inbox's first search keystroke in the real window against the ones
// after it: a data folder of 2,000 communications over 200 contacts, the
// application launched on it, the inbox opened from the sidebar and, as
// soon as its rows show, a search typed one key at a time, each key timed
// from its input event until a frame is drawn after the list has answered.
// Each launch gives one first key; the later keys of the same launches are
// the baseline of the same run.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_inbox_key.mjs
//   COMMUNICATIONS=2000 ROUNDS=5 ...
import { loadavg } from "node:os";
import { median, putRecords, runBench } from "./support.mjs";
import { APP, ROUNDS, bookFolder, launch } from "./window_support.mjs";
import { CONTACTS, communication, contact } from "./inbox_book.mjs";

const COMMUNICATIONS = Number(process.env.COMMUNICATIONS ?? 2000);
const QUERY = "nervi";

/** How many rows each typed prefix of the query matches. */
function matches() {
  const lower = (v) => String(v ?? "").toLowerCase();
  const all = Array.from({ length: COMMUNICATIONS }, (_, i) =>
    communication(i),
  );
  const counts = {};
  for (let n = 1; n <= QUERY.length; n++) {
    const typed = QUERY.slice(0, n);
    counts[typed] = all.filter((c) =>
      [contact(Number(c.contactId.slice(2))).name, c.subject, c.content].some(
        (v) => lower(v).includes(typed),
      ),
    ).length;
  }
  return counts;
}

function inboxFolder() {
  return bookFolder(async (ipc) => {
    await putRecords(ipc, "contacts", contact, 0, CONTACTS);
    await putRecords(ipc, "communications", communication, 0, COMMUNICATIONS);
  });
}

/** In the page: opens the inbox, waits for its rows, then types the query and times each key. */
const TYPE_KEYS = `
  const [query, counts, done] = arguments;
  const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
  const shows = (typed) => {
    const row = document.querySelector('[data-testid="communication-row"]');
    return (row ? Number(row.getAttribute('aria-setsize')) : 0) === counts[typed];
  };
  (async () => {
    [...document.querySelectorAll('nav a')].find((a) => a.textContent.trim() === 'Comunicaciones').click();
    while (!document.querySelector('[data-testid="communication-row"]')) await frame();
    const input = document.querySelector('input[type="search"]');
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    const times = [];
    for (let i = 1; i <= query.length; i++) {
      const start = performance.now();
      setValue.call(input, query.slice(0, i));
      input.dispatchEvent(new Event('input', { bubbles: true }));
      do await frame();
      while (!shows(query.slice(0, i)));
      times.push(performance.now() - start);
    }
    done(times);
  })();`;

async function main() {
  const folder = await inboxFolder();
  const counts = matches();
  try {
    const first = [];
    const later = [];
    const loads = [];
    for (let round = 0; round <= ROUNDS; round++) {
      const app = await launch(APP, folder.env);
      try {
        await app.whenTrue(`document.querySelector('nav.sidebar__nav a')`);
        const times = await app.executeAsync(TYPE_KEYS, QUERY, counts);
        // The first launch fills the caches and is not counted.
        if (round > 0) {
          loads.push(loadavg()[0].toFixed(1));
          first.push(times[0]);
          later.push(...times.slice(1));
        }
      } finally {
        await app.stop();
      }
    }
    const ms = (xs) => xs.map((t) => t.toFixed(0)).join(" ");
    console.log(
      `inbox in the window, ${COMMUNICATIONS} communications, ${ROUNDS} launches; search typed "${QUERY}"; load per launch ${loads.join(" ")}`,
    );
    console.log(`  first key per launch (ms): ${ms(first)}`);
    console.log(`  later keys (ms):           ${ms(later)}`);
    console.log(
      `first key median ${median(first).toFixed(1)} ms   later keys median ${median(later).toFixed(1)} ms   ` +
        `ratio ${(median(first) / median(later)).toFixed(2)}x (slowest first key ${Math.max(...first).toFixed(0)} ms)`,
    );
  } finally {
    folder.remove();
  }
}

runBench(main);
