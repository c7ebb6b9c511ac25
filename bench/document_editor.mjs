#!/usr/bin/env node
// The document editor at 1 and at 200 lines in Chromium over the development
// server, the store holding 1,000 other invoices, 200 clients and 100 items:
// opening the draft from the invoices list until every line is drawn, and a
// keystroke in its first line's description until a frame shows the typed
// text. The two sizes are measured in turns in every round; the 200-line
// figures are given against the 1-line ones of the same run.
//
//   node bench/document_editor.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=1,200 ROUNDS=9 node bench/document_editor.mjs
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
import {
  benchSession,
  median,
  openPath,
  runBench,
  runSettings,
} from "./support.mjs";

const { SIZES, ROUNDS } = runSettings("1,200", 9);

async function main() {
  console.log(`before: ${await machineLoad()}`);
  await benchSession("editor", async ({ ipc, url, page }) => {
    await storeBook(ipc, SIZES);
    await openPath(page, url, "/invoices");
    const opening = new Map(SIZES.map((s) => [s, []]));
    const keys = new Map(SIZES.map((s) => [s, []]));
    // One round not counted: the code and the first reads are warm afterwards.
    for (let round = -1; round < ROUNDS; round++) {
      for (const size of inTurns(SIZES, round)) {
        const draft = benchDraft(size);
        const opened = await page.evaluate(pageOpenDraft, [draft.number, size]);
        await page.waitForTimeout(300);
        const typed = await page.evaluate(pageTypeInFirstLine, [TYPED]);
        await page.evaluate(pageCloseEditor);
        if (round < 0) continue;
        opening.get(size).push(opened);
        keys.get(size).push(...typed);
      }
    }
    const [base] = SIZES;
    console.log(
      `document editor in Chromium, ${ROUNDS} rounds, sizes in turns; "${TYPED}" typed a key at a time each round`,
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
  });
  console.log(`after: ${await machineLoad()}`);
}

runBench(main);
