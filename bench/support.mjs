// Shared by the browser benchmarks: a session of the development server with
// its own configuration and data folders and a Chromium page over it, calls
// to its bridge, a few requests in flight, keystroke timing in a search box,
// and the median of a run's rounds.
//
//   await benchSession('docs', async ({ ipc, url, page }) => { ... });
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const DEVSERVER = process.env.BRENVALDO_DEVSERVER ?? join(root, 'build/brenvaldo-devserver');
const { chromium } = createRequire(join(root, 'ui/package.json'))('playwright-core');

export function startServer(configHome) {
  const child = spawn(DEVSERVER, ['--port', '0'], {
    env: {
      ...process.env,
      XDG_CONFIG_HOME: configHome,
      BRENVALDO_LOG_STYLE: 'never',
    },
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

/**
 * Whether a failed fetch handed no byte of its request to the host: the
 * connection was refused or never made, or ended before anything was
 * written into it. Only such a request is sent again: one that may have
 * reached the host (a write among them) is never sent twice.
 */
function nothingSent(error) {
  const cause = error?.cause;
  if (cause?.syscall === 'connect' || cause?.code === 'UND_ERR_CONNECT_TIMEOUT') return true;
  return cause?.socket?.bytesWritten === 0;
}

/** fetch, sent again (a few times, after a pause) when no byte of the request reached the host. */
async function fetchUnsent(url, init, tries = 3) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await fetch(url, init);
    } catch (error) {
      if (attempt === tries || !nothingSent(error)) throw error;
      await new Promise((r) => setTimeout(r, 200 * attempt));
    }
  }
}

export function ipcClient(url) {
  return async (cmd, args) => {
    const res = await fetchUnsent(`${url}/ipc`, {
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
export async function inParallel(count, task, width = 16) {
  let next = 0;
  const worker = async () => {
    while (next < count) await task(next++);
  };
  await Promise.all(Array.from({ length: width }, worker));
}

/** Stores records `from` to `to` - 1 of `recordAt(i)` (each with its own id) in `table`, a few requests in flight. */
export function putRecords(ipc, table, recordAt, from, to, width = 16) {
  return inParallel(
    to - from,
    (k) => {
      const record = recordAt(from + k);
      return ipc('db_put', { table, id: record.id, data: record });
    },
    width,
  );
}

/**
 * For each size of a run in turn: `grow(from, size)` stores the records from
 * the last size's count up to this one, then `measure(size)` runs, so the
 * larger case reuses the smaller one's records.
 */
export async function eachSize(sizes, grow, measure) {
  let stored = 0;
  for (const size of sizes) {
    await grow(stored, size);
    stored = size;
    await measure(size);
  }
}

/** Loads `from` and times the opening of a list page from the sidebar until `selector` shows (see timeToShow). */
export async function timedOpening(page, url, from, entry, selector) {
  await openPath(page, url, from);
  return timeToShow(page, entry, selector);
}

/** The sizes and rounds of a run: SIZES ("1000,10000") and ROUNDS from the environment, else the benchmark's own. */
export function runSettings(sizes, rounds) {
  return {
    SIZES: (process.env.SIZES ?? sizes).split(',').map(Number),
    ROUNDS: Number(process.env.ROUNDS ?? rounds),
  };
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/**
 * Runs `bench` with a development server over a fresh data folder (opened,
 * and remembered so the page starts in it) and a 1280×820 Chromium page;
 * removes both folders and stops the server and the browser afterwards.
 */
export async function benchSession(prefix, bench) {
  const base = '/home/brenvaldo-bench';
  mkdirSync(base, { recursive: true });
  const dataFolder = mkdtempSync(join(base, `${prefix}-`));
  const configHome = mkdtempSync(join(tmpdir(), 'brenvaldo-bench-config-'));
  mkdirSync(join(configHome, 'com.brenvaldo.ostrel'), { recursive: true });
  writeFileSync(join(configHome, 'com.brenvaldo.ostrel', 'data_path.txt'), dataFolder);
  let server;
  let browser;
  try {
    server = await startServer(configHome);
    const ipc = ipcClient(server.url);
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
    });
    await ipc('init_data_folder', { path: dataFolder });
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 820 } })).newPage();
    return await bench({ ipc, url: server.url, page });
  } finally {
    await browser?.close();
    server?.child.kill('SIGTERM');
    rmSync(dataFolder, { recursive: true, force: true });
    rmSync(configHome, { recursive: true, force: true });
  }
}

/** Runs a benchmark's main function; a failure is printed and ends the process with status 1. */
export function runBench(main) {
  main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}

/** Loads a path of the interface and waits until the sidebar shows and the first reads have settled. */
export async function openPath(page, url, path) {
  await page.goto(`${url}${path}`);
  await page.waitForSelector('nav a');
  await page.waitForTimeout(200);
}

/** In the page: from the click on the sidebar entry until an element matching the selector is on screen. */
export async function timeToShow(page, entry, selector) {
  return page.evaluate(
    ([label, wanted]) =>
      new Promise((done) => {
        const link = [...document.querySelectorAll('nav a')].find((a) => a.textContent.trim() === label);
        const start = performance.now();
        link.click();
        const check = () => {
          if (document.querySelector(wanted)) done(performance.now() - start);
          else requestAnimationFrame(check);
        };
        check();
      }),
    [entry, selector],
  );
}

/**
 * In the page: types the query into the search box (or the text field that
 * `selector` names) one key at a time and answers, per key, the time from the
 * input event until a frame has been drawn after it and `settled` holds: a
 * page expression over `typed` (the text in the box so far), for a list that
 * answers behind the typing. The box is emptied again at the end.
 */
export async function keystrokeTimes(page, query, settled = 'true', selector = 'input[type="search"]') {
  return page.evaluate(
    async ([text, settledExpression, inputSelector]) => {
      const isSettled = new Function('typed', `return (${settledExpression});`);
      const input = document.querySelector(inputSelector);
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      const times = [];
      for (let i = 1; i <= text.length; i++) {
        const start = performance.now();
        setValue.call(input, text.slice(0, i));
        input.dispatchEvent(new Event('input', { bubbles: true }));
        do await frame();
        while (!isSettled(text.slice(0, i)));
        times.push(performance.now() - start);
      }
      setValue.call(input, '');
      input.dispatchEvent(new Event('input', { bubbles: true }));
      await frame();
      return times;
    },
    [query, settled, selector],
  );
}
