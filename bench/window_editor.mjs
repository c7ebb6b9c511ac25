#!/usr/bin/env node
// The document editor at 1 and at 200 lines in the real window (WebKitGTK
// through WebKitWebDriver), on the book of bench/document_editor.mjs: opening
// the draft from the invoices list until every line is drawn, and a keystroke
// in its first line's description until a frame shows the typed text. The
// two sizes are measured in turns in one window; the 200-line figures are
// given against the 1-line ones of the same run.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window_editor.mjs
//   SIZES=1,200 ROUNDS=7 ...
import {
  TYPED,
  benchDraft,
  inTurns,
  machineLoad,
  pageCloseEditor,
  pageOpenDraft,
  pageTypeInFirstLine,
  storeBook,
} from "./editor_book.mjs";
import { median, runBench, runSettings } from "./support.mjs";
import {
  APP,
  SIDEBAR_SHOWN,
  bookFolder,
  launch,
  sleep,
} from "./window_support.mjs";

const { SIZES, ROUNDS } = runSettings("1,200", 7);

/** Runs one of the page scripts in the window and answers its result. */
async function inWindow(run, script, args = []) {
  const answer = await run.executeAsync(
    `const done = arguments[arguments.length - 1];
     (${script.toString()})(arguments[0]).then((value) => done({ value }), (e) => done({ error: String(e) }));`,
    args,
  );
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}

async function main() {
  console.log(`before: ${await machineLoad()}`);
  const folder = await bookFolder((ipc) => storeBook(ipc, SIZES));
  const run = await launch(APP, folder.env);
  try {
    await run.whenTrue(SIDEBAR_SHOWN);
    await sleep(1000);
    const opening = new Map(SIZES.map((s) => [s, []]));
    const keys = new Map(SIZES.map((s) => [s, []]));
    for (let round = -1; round < ROUNDS; round++) {
      for (const size of inTurns(SIZES, round)) {
        const opened = await inWindow(run, pageOpenDraft, [
          benchDraft(size).number,
          size,
        ]);
        await sleep(300);
        const typed = await inWindow(run, pageTypeInFirstLine, [TYPED]);
        await inWindow(run, pageCloseEditor);
        if (round < 0) continue;
        opening.get(size).push(opened);
        keys.get(size).push(...typed);
      }
    }
    const [base] = SIZES;
    console.log(
      `document editor in the window, ${ROUNDS} rounds, sizes in turns; "${TYPED}" typed a key at a time each round`,
    );
    console.log("lines   open median  key median  key max   open ×  key ×");
    for (const size of SIZES) {
      const open = median(opening.get(size));
      const key = median(keys.get(size));
      console.log(
        [
          String(size).padStart(5),
          open.toFixed(1).padStart(13),
          key.toFixed(1).padStart(11),
          Math.max(...keys.get(size))
            .toFixed(1)
            .padStart(9),
          (open / median(opening.get(base))).toFixed(2).padStart(8),
          (key / median(keys.get(base))).toFixed(2).padStart(6),
        ].join(" "),
      );
    }
  } finally {
    await run.stop();
    folder.remove();
  }
  console.log(`after: ${await machineLoad()}`);
}

runBench(main);
