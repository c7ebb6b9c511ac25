// The kit's dialog on real pages: the layer over the whole window, the
// backdrop click that only a press begun there counts as, the keyboard kept
// inside, and the focus handed back to the opener.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { storedContact } from '../helpers/records';
import { useApp } from './support';

const app = useApp('/');
let page: Page;

beforeAll(async () => {
  page = app.page;
  await app.api.put('contacts', storedContact('c-ana', { name: 'Ana Dialogo' }));
  await app.api.put('items', { id: 'i-silla', name: 'Silla Dialogo', price: 10, vatPct: 21 });
});

const dialog = () => page.getByRole('dialog');

async function closeDialog() {
  await dialog().getByRole('button', { name: 'Cerrar', exact: true }).click();
  await dialog().waitFor({ state: 'detached' });
}

// [page, opener button, dialog title, card test id, card name]
const OPENERS: Array<[string, string, string, string, string]> = [
  ['/contacts', 'Nuevo Cliente', 'Nuevo Cliente', 'contact-card', 'Ana Dialogo'],
  ['/items', 'Nuevo Artículo', 'Nuevo Artículo', 'item-card', 'Silla Dialogo'],
];

describe.each(OPENERS)('the dialog on %s', (path, opener, title, cardId, cardName) => {
  beforeAll(async () => {
    await app.ui.open(path);
  });

  it('dims the whole window, the top band included, and takes clicks there', async () => {
    await app.ui.click(opener);
    await dialog().waitFor();
    const layer = await page.locator('.kit-modal').boundingBox();
    const viewport = page.viewportSize()!;
    expect(layer).toEqual({ x: 0, y: 0, width: viewport.width, height: viewport.height });
    // A point of the top band above the sidebar's entries belongs to the backdrop.
    const hit = await page.evaluate(() => document.elementFromPoint(100, 8)?.getAttribute('data-testid'));
    expect(hit).toBe('modal-backdrop');
    await page.mouse.click(100, 8);
    await dialog().waitFor({ state: 'detached' });
  });

  it(`stays open after a double click on "${opener}" and on a card's "Editar"`, async () => {
    await app.ui.button(opener).dblclick();
    await dialog().waitFor();
    await page.waitForTimeout(300);
    expect(await dialog().count()).toBe(1);
    await closeDialog();

    const card = app.ui.card(cardId, cardName);
    await card.hover();
    await card.getByRole('button', { name: 'Editar', exact: true }).dblclick();
    await dialog().waitFor();
    await page.waitForTimeout(300);
    expect(await dialog().count()).toBe(1);
    await closeDialog();
  });

  it('closes on a backdrop click only when the press began there', async () => {
    await app.ui.click(opener);
    const box = (await dialog().boundingBox())!;
    // Pressed inside the card, released on the backdrop: a text selection, not a close.
    await page.mouse.move(box.x + 40, box.y + 40);
    await page.mouse.down();
    await page.mouse.move(4, box.y + 40);
    await page.mouse.up();
    expect(await dialog().count()).toBe(1);
    await page.mouse.click(4, box.y + 40);
    await dialog().waitFor({ state: 'detached' });
  });

  it('is named by its title, takes the focus, keeps Tab inside and gives the focus back', async () => {
    const button = app.ui.button(opener);
    await button.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: title, exact: true }).waitFor();
    const focusInside = () => page.evaluate(() => !!document.activeElement?.closest('[role="dialog"]'));
    expect(await focusInside()).toBe(true);

    const controls = await dialog().locator('button, input, select, textarea, a[href]').count();
    for (let i = 0; i < controls + 2; i++) {
      await page.keyboard.press('Tab');
      expect(await focusInside()).toBe(true);
    }
    for (let i = 0; i < controls + 2; i++) {
      await page.keyboard.press('Shift+Tab');
      expect(await focusInside()).toBe(true);
    }

    await closeDialog();
    expect(await button.evaluate((el) => el === document.activeElement)).toBe(true);
  });
});
