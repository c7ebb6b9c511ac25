#!/usr/bin/env node
// Resident memory of the application with every WebKit process it started,
// on a data folder of 10,000 invoices: idle on the dashboard, then with the
// documents list of the 10,000 invoices shown; against the bare WebKitGTK
// program idle with its page, each launched in turns in the same run and
// measured after a quiet while.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_memory.mjs
//   INVOICES=10000 ROUNDS=3 SETTLE_MS=4000 ...
import { runBench } from "./support.mjs";
import {
  APP,
  BARE,
  BARE_SHOWN,
  FIGURES_SHOWN,
  invoiceFolder,
  launch,
  reportLine,
  sleep,
} from "./window_support.mjs";

const INVOICES = Number(process.env.INVOICES ?? 10000);
const ROUNDS = Number(process.env.ROUNDS ?? 3);
const SETTLE_MS = Number(process.env.SETTLE_MS ?? 4000);
const MiB = 1024 * 1024;

const LIST_SHOWN = `document.querySelector('[data-testid="document-row"]')`;

async function measureApp(env) {
  const app = await launch(APP, env);
  try {
    await app.whenTrue(FIGURES_SHOWN);
    await sleep(SETTLE_MS);
    const idle = app.memory();
    await app.execute(
      `[...document.querySelectorAll('nav a')].find((a) => a.textContent.trim() === 'Facturas').click()`,
    );
    await app.whenTrue(LIST_SHOWN);
    await sleep(SETTLE_MS);
    const list = app.memory();
    return { idle, list };
  } finally {
    await app.stop();
  }
}

async function measureBare(env) {
  const bare = await launch(BARE, env);
  try {
    await bare.whenTrue(BARE_SHOWN);
    await sleep(SETTLE_MS);
    return bare.memory();
  } finally {
    await bare.stop();
  }
}

async function main() {
  const folder = await invoiceFolder(INVOICES);
  try {
    const idle = [];
    const list = [];
    const bare = [];
    let processes = "";
    for (let round = 0; round < ROUNDS; round++) {
      const app = await measureApp(folder.env);
      const b = await measureBare(folder.env);
      idle.push(app.idle);
      list.push(app.list);
      bare.push(b);
      processes = `app: ${app.list.names.join(", ")}; bare: ${b.names.join(", ")}`;
    }
    const mib = (xs, key) => xs.map((m) => m[key] / MiB);
    console.log(
      `resident memory with the WebKit processes, ${INVOICES} invoices, median of ${ROUNDS} launches`,
    );
    console.log(`  processes: ${processes}`);
    for (const key of ["rss", "pss"]) {
      console.log(
        `  ${key} rounds (MiB): idle ${mib(idle, key)
          .map((v) => v.toFixed(0))
          .join(" ")}` +
          `; list ${mib(list, key)
            .map((v) => v.toFixed(0))
            .join(" ")}; bare ${mib(bare, key)
            .map((v) => v.toFixed(0))
            .join(" ")}`,
      );
    }
    reportLine(
      "idle RSS (MiB)",
      mib(idle, "rss"),
      mib(bare, "rss"),
      "MiB",
      1.25,
    );
    reportLine(
      "10,000-document list RSS (MiB)",
      mib(list, "rss"),
      mib(bare, "rss"),
      "MiB",
      1.4,
    );
  } finally {
    folder.remove();
  }
}

runBench(main);
