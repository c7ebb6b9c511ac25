// The driver's screenshot of the window: each screen, once it has fallen
// idle, is answered within a few seconds (the page is drawn on the CPU, and a
// page with nothing changing on it once drew no frame for a screenshot to
// wait for), and ending the application while a screenshot waits ends it
// with status 0, with no fault in its log or in the kernel's.
import { rmSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import {
  faultsInKernelLog,
  kernelLog,
  makeHomeFolder,
  sessionMembers,
  startApp,
  useApp,
  type AppWindow,
} from './support';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

// The deadline of one screenshot: an answer comes within a second or two.
const SCREENSHOT_DEADLINE_MS = 5_000;

const SCREENS = [
  '/',
  '/contacts',
  '/suppliers',
  '/invoices',
  '/quotes',
  '/expenses',
  '/items',
  '/templates',
  '/inbox',
  '/import',
  '/settings',
];

/** The width and height a PNG's header gives. */
function pngSize(base64: string): { width: number; height: number } {
  const png = Buffer.from(base64, 'base64');
  expect(png.subarray(0, 8)).toEqual(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

describe('a screenshot of each screen', () => {
  const app = useApp({ home: 'window-screenshots' });

  it.each(SCREENS)('%s answers within a few seconds once idle', async (path) => {
    await app.ui.open(path);
    // Nothing on the page changes any more: no frame of its own is coming.
    await sleep(1_500);
    const shot = await app.screenshot(SCREENSHOT_DEADLINE_MS);
    const viewport = await app.execute<{ width: number; height: number }>(
      'return { width: window.innerWidth, height: window.innerHeight };',
    );
    expect(pngSize(shot)).toEqual(viewport);
  });
});

/** Holds the page's own thread for a while: a screenshot asked meanwhile waits. */
async function holdPage(app: AppWindow, ms: number): Promise<void> {
  await app.execute(
    'setTimeout(() => { const end = Date.now() + arguments[0]; while (Date.now() < end); }, 50);',
    ms,
  );
  await sleep(300);
}

describe('ending with a screenshot waiting', () => {
  it.each([
    ['the session ends', async (_: AppWindow) => {}],
    [
      'SIGTERM arrives',
      async (app: AppWindow) => {
        process.kill(app.pid, 'SIGTERM');
        expect(await app.exited()).toBe(0);
      },
    ],
  ])('%s: status 0 and no fault', async (_, end) => {
    const dataFolder = makeHomeFolder('window-screenshot-end');
    const app = await startApp({ rememberedFolder: dataFolder });
    let stopped = false;
    try {
      await app.ui.ready();
      // The application and the WebKit processes it started.
      const pids = sessionMembers(app.pid);
      const before = (await kernelLog())?.length ?? 0;
      await holdPage(app, 4_000);
      const waiting = app.screenshot(30_000).then(
        () => 'answered',
        () => 'refused',
      );
      await sleep(500);
      await end(app);
      // stop() ends the session (when it is still open) and rejects on a bad end.
      stopped = true;
      await app.stop();
      await waiting;
      const kernel = await kernelLog();
      if (kernel) expect(faultsInKernelLog(kernel, before, pids)).toEqual([]);
    } finally {
      if (!stopped) await app.stop().catch(() => {});
      rmSync(dataFolder, { recursive: true, force: true });
    }
  });
});
