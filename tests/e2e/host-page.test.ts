// The host page every load starts from, as the browser draws it: Spanish,
// the product title, its own style let through by the content security policy
// (the nonce of the answer), the Inter font asked for without the start
// waiting on the font service, and the application mounted in its root
// element.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Response } from 'playwright-core';
import { useApp } from './support';

const app = useApp('/');
let answer: Response;

beforeAll(async () => {
  answer = (await app.page.goto(app.server.url + '/contacts'))!;
  await app.ui.expectHeading('Clientes');
});

const style = (selector: string, property: string) =>
  app.page
    .locator(selector)
    .first()
    .evaluate((el, p) => getComputedStyle(el).getPropertyValue(p), property);

describe('the host page', () => {
  it('is Spanish and carries the product title', async () => {
    expect(await app.page.evaluate(() => document.documentElement.lang)).toBe('es');
    expect(await app.page.title()).toBe('Brenvaldo Ostrel');
  });

  it("lets its own style through with the answer's nonce", async () => {
    const policy = (await answer.allHeaders())['content-security-policy'] ?? '';
    const nonces = await app.page.evaluate(() =>
      [...document.querySelectorAll('style[nonce]')].map((s) => (s as HTMLElement).nonce),
    );
    expect(nonces).toHaveLength(1);
    expect(policy).toContain(`'nonce-${nonces[0]}'`);
    expect(await style('body', 'background-color')).toBe('rgb(243, 244, 246)');
    expect(await style('body', 'color')).toBe('rgb(31, 41, 55)');
    expect(await style('body', 'margin-top')).toBe('0px');
  });

  it('asks for the Inter font', async () => {
    expect(await style('body', 'font-family')).toBe('Inter, sans-serif');
  });

  it('starts while the font service does not answer, and puts its style sheet on the screen once it arrives', async () => {
    const page = await app.browser.newPage({ viewport: { width: 1280, height: 820 } });
    try {
      let answer: (css: string) => void = () => {};
      const asked = new Promise<void>((resolve) => {
        void page.route('https://fonts.googleapis.com/**', (route) => {
          answer = (css) => void route.fulfill({ status: 200, contentType: 'text/css', body: css });
          resolve();
        });
      });
      await page.goto(app.server.url + '/', { waitUntil: 'commit' });
      await asked;
      // The service has not answered: the application is drawn all the same.
      await page.waitForSelector('nav.sidebar__nav a', { timeout: 15_000 });
      const marker = () =>
        page.evaluate(() =>
          getComputedStyle(document.documentElement).getPropertyValue('--web-fonts').trim(),
        );
      expect(await marker()).toBe('');
      answer(':root { --web-fonts: arrived; }');
      await expect.poll(marker).toBe('arrived');
    } finally {
      await page.close();
    }
  });

  it.each([
    ['a heading', 'h1', 'none'],
    ['a text field', 'input', 'text'],
  ])('lets the user select text only where it is typed: %s', async (_name, selector, expected) => {
    expect(await style(selector, 'user-select')).toBe(expected);
  });

  it('mounts the application in its root element', async () => {
    expect(await app.page.locator('#root nav').count()).toBe(1);
    expect(await app.page.locator('body > #root').count()).toBe(1);
  });
});
