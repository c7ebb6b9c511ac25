#!/usr/bin/env node
// The second launch of the application on a data folder of 10,000 invoices:
// from asking the driver for the window until the sidebar is drawn, and
// until the dashboard's key figures are shown, against the bare WebKitGTK
// program from the same request until its page has drawn its first frame,
// launched in turns in the same run. The first launch of each (caches
// filled, folder remembered) is not counted.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_launch.mjs
//   INVOICES=10000 ROUNDS=5 ...
import { runBench } from "./support.mjs";
import {
  APP,
  BARE,
  BARE_SHOWN,
  FIGURES_SHOWN,
  ROUNDS,
  SIDEBAR_SHOWN,
  invoiceFolder,
  launch,
  reportLine,
} from "./window_support.mjs";

const INVOICES = Number(process.env.INVOICES ?? 10000);

async function launchApp(env) {
  const app = await launch(APP, env);
  try {
    const sidebar = (await app.whenTrue(SIDEBAR_SHOWN)) - app.startedAt;
    const figures = (await app.whenTrue(FIGURES_SHOWN)) - app.startedAt;
    return { sidebar, figures };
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

async function main() {
  const folder = await invoiceFolder(INVOICES);
  try {
    await launchApp(folder.env);
    await launchBare(folder.env);
    const sidebar = [];
    const figures = [];
    const bare = [];
    for (let round = 0; round < ROUNDS; round++) {
      const app = await launchApp(folder.env);
      sidebar.push(app.sidebar);
      figures.push(app.figures);
      bare.push(await launchBare(folder.env));
    }
    console.log(
      `second launch on ${INVOICES} invoices, median of ${ROUNDS} launches in turns`,
    );
    console.log(
      `  rounds (ms): sidebar ${sidebar.map((t) => t.toFixed(0)).join(" ")}`,
    );
    console.log(
      `               figures ${figures.map((t) => t.toFixed(0)).join(" ")}`,
    );
    console.log(
      `               bare    ${bare.map((t) => t.toFixed(0)).join(" ")}`,
    );
    reportLine("launch -> sidebar (ms)", sidebar, bare, "ms", 1.3);
    reportLine("launch -> dashboard figures (ms)", figures, bare, "ms", 1.5);
  } finally {
    folder.remove();
  }
}

runBench(main);
