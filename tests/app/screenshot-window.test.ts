// The driver's screenshot of the window: each screen, once it has fallen
// idle, is answered within a few seconds (the page is drawn on the CPU, and a
// page with nothing changing on it once drew no frame for a screenshot to
// wait for).
import { describe, expect, it } from 'vitest';
import { useApp } from './support';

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
