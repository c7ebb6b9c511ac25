#!/usr/bin/env node
// The window's bridge: one no-op round trip as the page sees it
// (__BRENVALDO_BRIDGE__.invoke('get_data_path'), one call after another),
// against the bare WebKitGTK program's handler that echoes the same request
// text at once, in turns in the same run.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_bridge.mjs
//   CALLS=1000 ROUNDS=7 ...
import { runBench } from "./support.mjs";
import {
  APP,
  BARE,
  BARE_SHOWN,
  SIDEBAR_SHOWN,
  freshHome,
  launch,
  reportLine,
} from "./window_support.mjs";

const CALLS = Number(process.env.CALLS ?? 300);
const ROUNDS = Number(process.env.ROUNDS ?? 15);
const REQUEST = JSON.stringify({ cmd: "get_data_path", args: {} });

/** In the page: `calls` calls of `call` one after another; answers the milliseconds per call. */
const timedCalls = (call) => `
  const done = arguments[arguments.length - 1];
  const calls = arguments[0];
  (async () => {
    const call = ${call};
    for (let i = 0; i < 20; i++) await call();
    const start = performance.now();
    for (let i = 0; i < calls; i++) await call();
    done((performance.now() - start) / calls);
  })().catch((e) => done(String(e)));`;

async function main() {
  const home = freshHome();
  const app = await launch(APP, home.env);
  const bare = await launch(BARE, home.env);
  try {
    // The set-up screen, asking for a folder: the page is idle.
    await app.whenTrue(
      `document.body.textContent.includes('Elegir carpeta') || ${SIDEBAR_SHOWN}`,
    );
    await bare.whenTrue(BARE_SHOWN);
    const appCall = `() => window.__BRENVALDO_BRIDGE__.invoke('get_data_path', {})`;
    const bareCall = `() => window.__echo(${JSON.stringify(REQUEST)})`;
    const appTimes = [];
    const bareTimes = [];
    for (let round = 0; round < ROUNDS; round++) {
      const a = await app.executeAsync(timedCalls(appCall), CALLS);
      const b = await bare.executeAsync(timedCalls(bareCall), CALLS);
      if (typeof a !== "number" || typeof b !== "number")
        throw new Error(`a round failed: ${a} / ${b}`);
      appTimes.push(a);
      bareTimes.push(b);
    }
    console.log(
      `window bridge, ${CALLS} calls one after another, median of ${ROUNDS} rounds in turns`,
    );
    console.log(
      `  rounds (ms per call): app ${appTimes.map((t) => t.toFixed(3)).join(" ")}`,
    );
    console.log(
      `                        bare ${bareTimes.map((t) => t.toFixed(3)).join(" ")}`,
    );
    reportLine("no-op round trip (ms)", appTimes, bareTimes, "ms", 1.5);
  } finally {
    await app.stop();
    await bare.stop();
    home.remove();
  }
}

runBench(main);
