// Contacts and items pages with thousands of cards: the first cards show
// before the whole list is read and are the list's first, the search finds
// the one card asked for, a card far down is reached by scrolling and edited
// in one and three columns, the focused card stays while it is scrolled
// away, and each card tells screen readers its place in the list.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import type { HostRecord } from '../../ui/data/testing/hostApi';
import { putAll, useApp } from './support';

const PAGES = [
  {
    path: '/contacts',
    table: 'contacts',
    count: 3000,
    filter: { type: 'client' },
    testId: 'contact-card',
    listName: 'Clientes',
    search: 'Buscar por nombre, email...',
    noneFound: 'No se encontraron clientes.',
    countText: undefined,
    record: (i: number) => storedContact(`c-${i}`, { name: `Cliente ${i}`, email: `cliente${i}@example.es` }),
    edit: { label: 'Teléfono', field: 'phone', value: '600 123 456', toast: 'Cliente actualizado' },
  },
  {
    path: '/items',
    table: 'items',
    count: 1200,
    filter: undefined,
    testId: 'item-card',
    listName: 'Artículos',
    search: 'Buscar por nombre, SKU, categoría...',
    noneFound: 'Sin resultados',
    countText: (n: number) => `${n} artículos en catálogo`,
    record: (i: number) => ({ id: `i-${i}`, name: `Artículo ${i}`, sku: `ART-${i}`, price: 10, vatPct: 21 }),
    edit: { label: 'Unidad', field: 'unit', value: 'h', toast: 'Artículo actualizado' },
  },
];

// Seeded on a page that reads neither table, so the writes' notifications cost nothing.
const app = useApp('/settings');

beforeAll(async () => {
  for (const { table, count, record } of PAGES)
    await putAll(
      app.api,
      table,
      Array.from({ length: count }, (_, i) => record(i)),
    );
}, 180_000);

/** Holds the page's read of the whole list (a read of the table without a limit) until released. */
async function holdWholeList(table: string) {
  let release!: () => void;
  const released = new Promise<void>((r) => (release = r));
  await app.page.route('**/ipc', async (route) => {
    const { cmd, args } = route.request().postDataJSON() as {
      cmd?: string;
      args?: { table?: string; limit?: number | null };
    };
    if (cmd === 'db_query' && args?.table === table && args.limit == null) await released;
    await route.fallback();
  });
  return {
    release,
    stop: async () => {
      release();
      await app.page.unroute('**/ipc');
    },
  };
}

describe.each(PAGES)(
  '$path with $count cards',
  ({ path, table, count, filter, testId, listName, search, noneFound, countText, record, edit }) => {
    const cards = () => app.page.getByTestId(testId);
    const headingOf = (i: number) => record(i).name;
    /** The records in the order the page shows them: the host's, which the page keeps. */
    const stored = () => app.api.query<HostRecord>(table, filter);
    const last = async () => (await stored()).at(-1)!;

    /** Turns the mouse wheel over the scrolling main area until the card is on screen. */
    async function scrollTo(name: string) {
      const main = (await app.page.locator('main').boundingBox())!;
      await app.page.mouse.move(main.x + main.width / 2, main.y + main.height / 2);
      const card = app.ui.card(testId, name);
      for (let turn = 0; turn < 400 && !(await card.isVisible()); turn++)
        await app.page.mouse.wheel(0, 12_000);
      await card.scrollIntoViewIfNeeded();
      return card;
    }

    beforeAll(async () => {
      await app.page.setViewportSize({ width: 1280, height: 820 });
      await app.ui.open(path);
      await cards().first().waitFor();
    });

    it('shows the first cards of the list before the rest; the search and the count wait for the whole list', async () => {
      // A record written again, so that the host's order is not the order of the names.
      await app.api.put(table, { ...record(0), notes: 'otra vez' });
      const order = (await stored()).map((r) => String(r.name));
      const subtitle = app.page.locator('.ct-header__subtitle');
      const whole = await holdWholeList(table);
      try {
        await app.ui.open(path);
        await cards().first().waitFor();
        const first = await cards().getByRole('heading').allTextContents();
        expect(first.length).toBeGreaterThan(3);
        expect(first).toEqual(order.slice(0, first.length));
        // The length of the list is not known yet.
        expect(await app.page.getByRole('listitem').first().getAttribute('aria-setsize')).toBe('-1');
        // Nor the number of records.
        if (countText) expect(await subtitle.textContent()).not.toMatch(/\d/);

        // A search typed now has no answer yet: no cards, and no "nothing found" either.
        await app.page.getByPlaceholder(search).fill(String(count - 1));
        await cards().first().waitFor({ state: 'detached' });
        expect(await app.page.getByText(noneFound, { exact: true }).count()).toBe(0);

        whole.release();
        await cards().first().waitFor();
        expect(await cards().getByRole('heading').allTextContents()).toEqual([headingOf(count - 1)]);
        if (countText) expect(await subtitle.textContent()).toBe(countText(count));
        await app.page.getByPlaceholder(search).fill('');
        await app.ui.card(testId, first[0]).waitFor();
        expect(await cards().getByRole('heading').allTextContents()).toEqual(first);
        expect(await app.page.getByRole('listitem').first().getAttribute('aria-setsize')).toBe(String(count));
      } finally {
        await whole.stop();
      }
    });

    it('the search finds the one card among them', async () => {
      // The last record's number, which no other record holds.
      await app.page.getByPlaceholder(search).fill(String(count - 1));
      await app.page.waitForFunction(
        (id) => document.querySelectorAll(`[data-testid="${id}"]`).length === 1,
        testId,
      );
      expect(await cards().getByRole('heading').allTextContents()).toEqual([headingOf(count - 1)]);
      await app.page.getByPlaceholder(search).fill('');
      await app.page
        .getByRole('listitem')
        .first()
        .and(app.page.locator(`[aria-setsize="${count}"]`))
        .waitFor();
    });

    it('draws only the cards near the view, each telling its place in the list', async () => {
      const list = app.page.getByRole('list', { name: listName, exact: true });
      await list.waitFor();
      expect(await cards().count()).toBeLessThan(60);
      const first = list.getByRole('listitem').first();
      expect(await first.getAttribute('aria-posinset')).toBe('1');
      expect(await first.getAttribute('aria-setsize')).toBe(String(count));
    });

    it.each([
      ['three columns', 1280],
      ['one column', 700],
    ])('reaches the last card by scrolling and edits it (%s)', async (_layout, width) => {
      await app.page.setViewportSize({ width, height: 820 });
      await app.ui.open(path);
      await cards().first().waitFor();
      const target = await last();
      const card = await scrollTo(String(target.name));
      expect(await card.locator('xpath=..').getAttribute('aria-posinset')).toBe(String(count));
      expect(await cards().count()).toBeLessThan(60);

      await app.ui.cardAction(card, 'Editar');
      await app.ui.dialog.fill(edit.label, `${edit.value} ${width}`);
      expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar Cambios'))).toBe(edit.toast);
      expect((await app.api.get<HostRecord>(table, target.id))?.[edit.field]).toBe(`${edit.value} ${width}`);
      await card.waitFor();
    });

    it('keeps the focused card while it is scrolled away, so Tab goes on from it', async () => {
      await app.page.setViewportSize({ width: 1280, height: 820 });
      await app.ui.open(path);
      const firstName = String((await stored())[0].name);
      const firstCard = app.ui.card(testId, firstName);
      await firstCard.getByRole('button', { name: 'Editar', exact: true }).focus();
      await scrollTo(String((await last()).name));
      expect(await firstCard.count()).toBe(1);

      await app.page.keyboard.press('Tab');
      const focusedIn = await app.page.evaluate(
        () => document.activeElement?.closest('[data-testid]')?.querySelector('h3')?.textContent,
      );
      expect(focusedIn).toBe(firstName);
      await firstCard
        .getByRole('button', { name: 'Eliminar', exact: true })
        .and(app.page.locator(':focus'))
        .waitFor();
    });
  },
);
