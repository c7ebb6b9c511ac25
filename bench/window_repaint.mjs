#!/usr/bin/env node
// The cost of repainting the whole window: the application idle on its
// dashboard and the bare WebKitGTK program idle with its page, each made to
// repaint everything at every frame (the page's background changes shade),
// launched in turns in the same run. The figure is the median time between
// two frames; the bare page paints within one frame at the display's rate.
// Under Xvfb the pointer rests at the centre of the screen, over the window.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_repaint.mjs
//   INVOICES=1000 ROUNDS=3 FRAMES=30 ...
import { runBench } from "./support.mjs";
import {
  APP,
  BARE,
  BARE_SHOWN,
  FIGURES_SHOWN,
  invoiceFolder,
  launch,
  median,
  reportLine,
  sleep,
} from "./window_support.mjs";

const INVOICES = Number(process.env.INVOICES ?? 1000);
const ROUNDS = Number(process.env.ROUNDS ?? 3);
const FRAMES = Number(process.env.FRAMES ?? 30);

// The intervals between frames while every frame repaints the whole page;
// the first two are left out (the change has not been painted yet).
const REPAINT_EVERY_FRAME = `
  const done = arguments[arguments.length - 1];
  const intervals = [];
  let last = performance.now();
  let shade = 0;
  const frame = () => {
    const now = performance.now();
    intervals.push(now - last);
    last = now;
    document.body.style.backgroundColor = shade++ % 2 ? '#f3f4f6' : '#f3f4f7';
    if (intervals.length < ${FRAMES} + 2) requestAnimationFrame(frame);
    else {
      document.body.style.backgroundColor = '';
      done(intervals.slice(2));
    }
  };
  requestAnimationFrame(frame);`;

async function repaintOf(binary, shown, env) {
  const run = await launch(binary, env);
  try {
    await run.whenTrue(shown);
    await sleep(1000);
    return median(await run.executeAsync(REPAINT_EVERY_FRAME));
  } finally {
    await run.stop();
  }
}

async function main() {
  const folder = await invoiceFolder(INVOICES);
  try {
    const app = [];
    const bare = [];
    for (let round = 0; round < ROUNDS; round++) {
      app.push(await repaintOf(APP, FIGURES_SHOWN, folder.env));
      bare.push(await repaintOf(BARE, BARE_SHOWN, folder.env));
    }
    console.log(
      `whole-window repaint, dashboard of ${INVOICES} invoices, median of ${FRAMES} frames`,
    );
    console.log(
      `  rounds (ms): app  ${app.map((t) => t.toFixed(1)).join(" ")}`,
    );
    console.log(
      `               bare ${bare.map((t) => t.toFixed(1)).join(" ")}`,
    );
    // Within three frames of the bare page: 20 frames a second or more.
    reportLine("frame while repainting (ms)", app, bare, "ms", 3);
  } finally {
    folder.remove();
  }
}

runBench(main);
