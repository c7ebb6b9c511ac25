// Page loads that overtake one another in the real window: each load starts
// before the page before it is ready, then a back navigation. A page left
// while it loads has its requests cancelled, so its on-demand set-up screen
// fails to import; going back must show a working page, never the error card
// of one left half-loaded.
import { describe, expect, it } from 'vitest';
import { useApp } from './support';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const PATHS = ['/contacts', '/settings', '/invoices', '/items', '/'];
const ROUNDS = 4;

describe('page loads started before the page is ready, then back', () => {
  const app = useApp({ home: 'window-loads' });

  it('always end on a working page', async () => {
    const origin = await app.execute<string>('return location.protocol + "//" + location.host');
    for (let round = 0; round < ROUNDS; round++) {
      for (const [i, path] of PATHS.entries()) {
        // Started from a timer, so the driver's answer does not wait for the load.
        await app.execute('setTimeout(() => location.assign(arguments[0]), 0)', origin + path);
        await sleep(30 + ((round * 37 + i * 53) % 200));
      }
      await app.execute('setTimeout(() => history.back(), 0)');
      await sleep(300);
      // The sidebar of a working page, or the error card of a broken one.
      await app.waitFor("document.querySelector('nav, [role=alert]')", 20_000);
      const shown = await app.execute<string>('return document.body.innerText');
      expect(shown, `round ${round}`).not.toContain('Ha ocurrido un error inesperado');
    }
  }, 120_000);
});
