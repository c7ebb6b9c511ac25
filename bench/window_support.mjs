// Shared by the window benches: the application and the bare WebKitGTK
// program (build/bare_window, the baseline) each started by WebKitWebDriver
// with --automation, a data folder of 10,000 invoices remembered for the
// application, the resident memory of a program with its WebKit processes,
// and the report of contenders measured in turns.
//
// Run under a display, after a build with the tests:
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_<name>.mjs
import { spawn } from "node:child_process";
import {
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  ipcClient,
  inParallel,
  median,
  root,
  startServer,
} from "./support.mjs";

export const APP =
  process.env.BRENVALDO_APP ?? join(root, "build/brenvaldo-ostrel");
export const BARE =
  process.env.BRENVALDO_BARE_WINDOW ?? join(root, "build/bare_window");
const DRIVER = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolvePort(port));
    });
  });
}

async function request(base, method, path, body, timeoutMs = 60_000) {
  const res = await fetch(base + path, {
    method,
    headers: { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeoutMs),
  });
  const answer = await res.json();
  if (!res.ok)
    throw new Error(
      `WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`,
    );
  return answer.value;
}

/**
 * Starts `binary` through a driver of its own (whose environment it inherits,
 * with `env` added). `startedAt` is the epoch time just before the session
 * was asked for: every launch figure counts from there.
 */
export async function launch(binary, env = {}) {
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`, "--host=127.0.0.1"], {
    env: { ...process.env, BRENVALDO_LOG_STYLE: "never", ...env },
    stdio: [
      "ignore",
      process.env.BENCH_VERBOSE ? "pipe" : "ignore",
      process.env.BENCH_VERBOSE ? "pipe" : "ignore",
    ],
  });
  // BENCH_VERBOSE=1: the programs' output, each line stamped with the time since the launch.
  let launchedAt = Date.now();
  for (const stream of [driver.stdout, driver.stderr].filter(Boolean))
    stream.on("data", (d) =>
      String(d)
        .split("\n")
        .filter((line) => line.trim())
        .forEach((line) =>
          console.log(
            `${String(Date.now() - launchedAt).padStart(6)} ms  ${line.slice(0, 160)}`,
          ),
        ),
    );
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      await request(base, "GET", "/status", undefined, 2000);
      break;
    } catch (e) {
      if (i > 200) throw e;
      await sleep(25);
    }
  }
  const startedAt = Date.now();
  launchedAt = startedAt;
  const { sessionId } = await request(base, "POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": { binary, args: ["--automation"] },
      },
    },
  });
  const s = `/session/${sessionId}`;
  const run = {
    startedAt,
    driverPid: driver.pid,
    execute: (script, ...args) =>
      request(base, "POST", `${s}/execute/sync`, { script, args }),
    executeAsync: (script, ...args) =>
      request(base, "POST", `${s}/execute/async`, { script, args }),
    /** The epoch time at which the page expression first held, polled in the page at every frame. */
    async whenTrue(expression, timeoutMs = 60_000) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        try {
          const at = await run.executeAsync(
            `const done = arguments[arguments.length - 1];
             const started = performance.timeOrigin + performance.now();
             const check = () => {
               if (${expression}) done([performance.timeOrigin + performance.now(), started]);
               else requestAnimationFrame(check);
             };
             check();`,
          );
          if (Array.isArray(at)) {
            if (process.env.BENCH_VERBOSE)
              console.log(
                `whenTrue ${expression.slice(0, 40)}: script started ${at[1] - startedAt} ms, true ${at[0] - startedAt} ms`,
              );
            return at[0];
          }
        } catch (e) {
          // A script that a navigation or the driver's own time-out ended: ask again.
          if (Date.now() > deadline) throw e;
        }
      }
    },
    /** Resident memory of the program and every process it started (bytes). */
    memory: () => treeMemory(driver.pid),
    async stop() {
      try {
        await request(base, "DELETE", s, undefined, 15_000);
      } catch {
        // The window may be gone already.
      }
      driver.kill("SIGTERM");
      await new Promise((r) =>
        driver.exitCode !== null ? r() : driver.on("exit", r),
      );
      // Its WebKit processes end with the program; wait for them too.
      for (let i = 0; i < 100 && descendants(driver.pid).length > 0; i++)
        await sleep(50);
    },
  };
  return run;
}

function processTable() {
  const parents = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      // The command name may hold blanks and brackets: the fields follow its last ")".
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      parents.set(Number(name), ppid);
    } catch {
      // Ended meanwhile.
    }
  }
  return parents;
}

function descendants(pid) {
  const parents = processTable();
  const found = [];
  const look = [pid];
  while (look.length) {
    const p = look.pop();
    for (const [child, parent] of parents)
      if (parent === p) {
        found.push(child);
        look.push(child);
      }
  }
  return found;
}

function kib(file, field) {
  try {
    const m = new RegExp(`^${field}:\\s+(\\d+) kB`, "m").exec(
      readFileSync(file, "utf8"),
    );
    return m ? Number(m[1]) * 1024 : 0;
  } catch {
    return 0;
  }
}

/** Resident (RSS) and proportional (PSS) memory summed over the driver's descendants, the driver left out. */
export function treeMemory(driverPid) {
  let rss = 0;
  let pss = 0;
  const names = [];
  for (const pid of descendants(driverPid)) {
    rss += kib(`/proc/${pid}/status`, "VmRSS");
    pss += kib(`/proc/${pid}/smaps_rollup`, "Pss");
    try {
      names.push(readFileSync(`/proc/${pid}/comm`, "utf8").trim());
    } catch {
      // Ended meanwhile.
    }
  }
  return { rss, pss, names };
}

function daysAgo(i) {
  return new Date(Date.now() - (i % 540) * 86_400_000)
    .toISOString()
    .slice(0, 10);
}

/** An invoice as the editor stores it, about 1 KB. */
export function invoiceRecord(i) {
  const price = 40 + (i % 97);
  const lines = [0, 1].map((k) => ({
    id: `l-${i}-${k}`,
    description: k
      ? "Mantenimiento del sitio web"
      : "Servicio mensual de consultoría",
    quantity: 1 + k,
    price,
    vatPct: 21,
    discountPct: 0,
    retentionPct: 15,
  }));
  return {
    id: `inv-${i}`,
    number: `F2025-${String(i + 1).padStart(5, "0")}`,
    date: daysAgo(i),
    dueDate: daysAgo(i - 30),
    status: ["sent", "paid", "draft", "overdue", "paid"][i % 5],
    contactId: `c-${i % 50}`,
    lines,
    notes:
      "Pago por transferencia bancaria a 30 días. IBAN ES00 0000 0000 0000 0000 0000.",
    internalNotes: "",
    baseTotal: 3 * price,
    vatTotal: 0.63 * price,
    retentionTotal: 0.45 * price,
    grandTotal: 3.18 * price,
    createdAt: Date.now() - i * 60_000,
    updatedAt: Date.now(),
  };
}

/**
 * A data folder holding `count` invoices and a few clients, stored through
 * the development server and remembered in data_path.txt of a configuration
 * folder of its own, so the application starts in it. Answers the
 * environment the application is started with, and a clean-up.
 */
export function invoiceFolder(count) {
  return bookFolder(async (ipc) => {
    await inParallel(50, (i) =>
      ipc("db_put", {
        table: "contacts",
        id: `c-${i}`,
        data: { id: `c-${i}`, type: "client", name: `Cliente ${i} SL` },
      }),
    );
    await inParallel(count, (i) => {
      const invoice = invoiceRecord(i);
      return ipc("db_put", {
        table: "invoices",
        id: invoice.id,
        data: invoice,
      });
    });
  });
}

/** As invoiceFolder, the records being those `seed(ipc)` stores through the development server's bridge. */
export async function bookFolder(seed) {
  const base = "/home/brenvaldo-bench";
  mkdirSync(base, { recursive: true });
  const dataFolder = mkdtempSync(join(base, "window-"));
  const home = mkdtempSync(join(tmpdir(), "brenvaldo-window-bench-"));
  const configHome = join(home, "config");
  mkdirSync(join(configHome, "com.brenvaldo.ostrel"), { recursive: true });
  const server = await startServer(configHome);
  try {
    const ipc = ipcClient(server.url);
    await ipc("init_data_folder", { path: dataFolder });
    await seed(ipc);
  } finally {
    server.child.kill("SIGTERM");
    await new Promise((r) => server.child.on("exit", r));
  }
  writeFileSync(
    join(configHome, "com.brenvaldo.ostrel", "data_path.txt"),
    dataFolder,
  );
  for (const folder of ["cache", "data"]) mkdirSync(join(home, folder));
  return {
    env: {
      XDG_CONFIG_HOME: configHome,
      XDG_CACHE_HOME: join(home, "cache"),
      XDG_DATA_HOME: join(home, "data"),
    },
    remove() {
      rmSync(dataFolder, { recursive: true, force: true });
      rmSync(home, { recursive: true, force: true });
    },
  };
}

/** Both programs' caches and data under a fresh folder, so no earlier run weighs on this one. */
export function freshHome() {
  const home = mkdtempSync(join(tmpdir(), "brenvaldo-window-bench-"));
  for (const folder of ["config", "cache", "data"])
    mkdirSync(join(home, folder));
  return {
    env: {
      XDG_CONFIG_HOME: join(home, "config"),
      XDG_CACHE_HOME: join(home, "cache"),
      XDG_DATA_HOME: join(home, "data"),
    },
    remove: () => rmSync(home, { recursive: true, force: true }),
  };
}

/** The sidebar of the application is drawn. */
export const SIDEBAR_SHOWN = `document.querySelector('nav.sidebar__nav a')`;
/** The dashboard's four key figures are shown (no "—" left). */
export const FIGURES_SHOWN = `(() => {
  const values = [...document.querySelectorAll('[data-testid="figure-value"]')];
  return values.length === 4 && values.every((v) => v.textContent !== '—');
})()`;
/** The bare page has drawn its first frame. */
export const BARE_SHOWN = `typeof window.__shownAt === 'number'`;

export const ROUNDS = Number(process.env.ROUNDS ?? 5);

export function spread(xs) {
  return `[${Math.min(...xs).toFixed(2)}–${Math.max(...xs).toFixed(2)}]`;
}

export { median };

/** One line: the figure's median over the rounds, the baseline's, their ratio, and the ratios' spread per round. */
export function reportLine(what, values, baseline, unit, aim) {
  const ratios = values.map((v, i) => v / baseline[i]);
  const ratio = median(values) / median(baseline);
  const best = Math.min(...values) / Math.min(...baseline);
  const verdict = ratio <= aim ? "meets" : "misses";
  const digits = unit === "MiB" ? 0 : 3;
  console.log(
    `${what.padEnd(34)} ${median(values).toFixed(digits).padStart(9)} ${unit}` +
      `   bare ${median(baseline).toFixed(digits).padStart(9)} ${unit}` +
      `   ratio ${ratio.toFixed(2)}x (per round ${spread(ratios)}, best ${best.toFixed(2)}x)   aim <= ${aim}x: ${verdict}`,
  );
  return ratio;
}
