#!/usr/bin/env node
// The second launch of the application on a small and a big book (10,000
// and 100,000 invoices by default), launched in turns in the same run: from
// asking the driver for the window until the sidebar is drawn, and from the
// sidebar until the dashboard's four key figures are shown. Each figure of
// the big book is printed against the small book's of the same run, the
// sidebar also against the bare WebKitGTK program's first frame. The first
// launch on each folder (caches filled, folder remembered) is not counted.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_launch_book.mjs
//   SIZES=10000,100000 ROUNDS=5 ...
import { loadavg } from "node:os";
import { ipcClient, runBench, startServer } from "./support.mjs";
import {
  APP,
  BARE,
  BARE_SHOWN,
  FIGURES_SHOWN,
  ROUNDS,
  SIDEBAR_SHOWN,
  invoiceFolder,
  invoiceRecord,
  launch,
  median,
  spread,
} from "./window_support.mjs";

const SIZES = (process.env.SIZES ?? "10000,100000").split(",").map(Number);
/** Invoices stored per batch while the folders are filled. */
const BATCH = 2000;

async function launchApp(env) {
  const app = await launch(APP, env);
  try {
    const sidebarAt = await app.whenTrue(SIDEBAR_SHOWN);
    const figuresAt = await app.whenTrue(FIGURES_SHOWN);
    return {
      sidebar: sidebarAt - app.startedAt,
      figures: figuresAt - sidebarAt,
    };
  } finally {
    await app.stop();
  }
}

async function launchBare(env) {
  const bare = await launch(BARE, env);
  try {
    await bare.whenTrue(BARE_SHOWN);
    return (await bare.execute("return window.__shownAt")) - bare.startedAt;
  } finally {
    await bare.stop();
  }
}

/** A folder of `count` invoices: the first ones as the window benches store them, the rest in batches. */
async function bookFolder(count) {
  const folder = await invoiceFolder(Math.min(count, BATCH));
  if (count <= BATCH) return folder;
  const server = await startServer(folder.env.XDG_CONFIG_HOME);
  try {
    const ipc = ipcClient(server.url);
    const path = (await ipc("get_data_path", {})).replace(
      /\/BrenvaldoData\/[^/]+$/,
      "",
    );
    await ipc("init_data_folder", { path });
    for (let from = BATCH; from < count; from += BATCH) {
      const changes = [];
      for (let i = from; i < Math.min(count, from + BATCH); i++) {
        const invoice = invoiceRecord(i);
        changes.push({
          op: "put",
          table: "invoices",
          id: invoice.id,
          text: JSON.stringify(invoice),
        });
      }
      await ipc("db_batch", { changes });
      if (process.env.BENCH_VERBOSE)
        console.log(`stored ${from + changes.length}`);
    }
  } finally {
    server.child.kill("SIGTERM");
    await new Promise((r) => server.child.on("exit", r));
  }
  return folder;
}

const load = () =>
  loadavg()
    .map((l) => l.toFixed(1))
    .join(" ");

async function main() {
  const folders = [];
  try {
    for (const size of SIZES) folders.push(await bookFolder(size));
    for (const folder of folders) await launchApp(folder.env);
    await launchBare(folders[0].env);
    const runs = SIZES.map(() => ({ sidebar: [], figures: [] }));
    const bare = [];
    const loads = [];
    for (let round = 0; round < ROUNDS; round++) {
      loads.push(load());
      for (let k = 0; k < SIZES.length; k++) {
        const app = await launchApp(folders[k].env);
        runs[k].sidebar.push(app.sidebar);
        runs[k].figures.push(app.figures);
      }
      bare.push(await launchBare(folders[0].env));
    }
    const ms = (xs) => xs.map((t) => t.toFixed(0).padStart(5)).join(" ");
    console.log(
      `second launch, median of ${ROUNDS} launches in turns; load (1 5 15 min) per round: ${loads.join(" | ")}`,
    );
    console.log(`  bare window first frame (ms):        ${ms(bare)}`);
    SIZES.forEach((size, k) => {
      console.log(
        `  ${String(size).padStart(6)} invoices: sidebar (ms)      ${ms(runs[k].sidebar)}`,
      );
      console.log(
        `                   figures after it   ${ms(runs[k].figures)}`,
      );
    });
    const base = runs[0];
    SIZES.forEach((size, k) => {
      const r = runs[k];
      const sidebar = median(r.sidebar);
      const figures = median(r.figures);
      const perRound = (xs, ys) => spread(xs.map((x, i) => x / ys[i]));
      console.log(
        `${String(size).padStart(7)} invoices: sidebar ${sidebar.toFixed(0).padStart(5)} ms` +
          ` (${(sidebar / median(bare)).toFixed(2)}x bare, ${(sidebar / median(base.sidebar)).toFixed(2)}x ${SIZES[0]})` +
          `   figures after the sidebar ${figures.toFixed(0).padStart(5)} ms` +
          ` (${(figures / median(base.figures)).toFixed(2)}x ${SIZES[0]}, per round ${perRound(r.figures, base.figures)})`,
      );
    });
  } finally {
    for (const folder of folders) folder.remove();
  }
}

runBench(main);
