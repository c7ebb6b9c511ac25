// The host page every load starts from, as the browser draws it: Spanish,
// the product title, its own style let through by the content security policy
// (the nonce of the answer), the Inter font asked for, and the application
// mounted in its root element.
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
