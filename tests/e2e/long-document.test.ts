// A draft of many lines in the editor, in Chromium against the development
// server: the totals follow every key typed into one line, and an edit of one
// line stays while other lines change, are removed or take a catalogue item.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { storedInvoice, storedLine } from '../helpers/records';
import { useApp } from './support';
import type { Ui } from './ui';

interface Line {
  id: string;
  description: string;
  quantity: number;
  price: number;
  discountPct: number;
  vatPct: number;
  retentionPct: number;
  unit?: string;
}

const CLIENT = { id: 'c-larga', type: 'client', name: 'Construcciones Larga SL' };
const ITEM = { id: 'it-auditoria', name: 'Auditoría anual', price: 300, vatPct: 10, unit: 'h' };
const LINES: Line[] = Array.from({ length: 12 }, (_, k) =>
  storedLine(`l-larga-${k}`, { description: `Partida ${k + 1}`, price: 10 + k, vatPct: k % 2 ? 10 : 21 }),
);
const DRAFT = storedInvoice('inv-larga', {
  number: '(Borrador)',
  status: 'draft',
  contactId: CLIENT.id,
  date: '2026-02-02',
  dueDate: '2026-03-04',
  lines: LINES,
});

const app = useApp('/invoices', { seed: { contacts: [CLIENT], items: [ITEM], invoices: [DRAFT] } });
let page: Page;
let ui: Ui;

const editor = () => page.getByTestId('document-editor');
const line = (n: number) => page.getByTestId('line-row').nth(n);
const shown = (id: string) => editor().getByTestId(id).textContent();

/** The four totals of the lines as the editor shows them (none of these amounts lies on a half cent). */
function expectedTotals(lines: readonly Pick<Line, 'quantity' | 'price' | 'vatPct'>[]) {
  const base = lines.reduce((sum, l) => sum + l.quantity * l.price, 0);
  const vat = lines.reduce((sum, l) => sum + (l.quantity * l.price * l.vatPct) / 100, 0);
  const euro = (x: number) => `${x.toFixed(2)} €`;
  return { base: euro(base), vat: euro(vat), grand: euro(base + vat) };
}

async function expectTotals(lines: readonly Pick<Line, 'quantity' | 'price' | 'vatPct'>[]) {
  const want = expectedTotals(lines);
  await expect.poll(() => shown('grand-total')).toBe(want.grand);
  expect(await shown('base-total')).toBe(want.base);
  expect(await shown('vat-total')).toBe(want.vat);
}

beforeAll(async () => {
  ({ page, ui } = app);
  await ui.open(`/invoices/${DRAFT.id}`);
  await editor().getByText('Editar Borrador').waitFor();
  await line(LINES.length - 1).waitFor();
});

describe('a draft of many lines', () => {
  it('changes no other line’s row when a key is typed into one line', async () => {
    const description = line(3).getByLabel('Descripción');
    await description.click();
    await description.press('End');
    // Every change the page makes to the rows of the lines while the key is typed and drawn.
    await page.evaluate(() => {
      const body = document.querySelector('[data-testid="document-editor"] tbody')!;
      const seen: number[] = [];
      const rowOf = (node: Node) => [...body.children].findIndex((row) => row.contains(node));
      const observer = new MutationObserver((records) => seen.push(...records.map((r) => rowOf(r.target))));
      observer.observe(body, { subtree: true, attributes: true, childList: true, characterData: true });
      (window as unknown as { rowsChanged: () => number[] }).rowsChanged = () => {
        seen.push(...observer.takeRecords().map((r) => rowOf(r.target)));
        observer.disconnect();
        return [...new Set(seen)];
      };
    });
    await page.keyboard.type('x');
    await expect.poll(() => description.inputValue()).toBe('Partida 4x');
    const changed = await page.evaluate(() =>
      (window as unknown as { rowsChanged: () => number[] }).rowsChanged(),
    );
    await description.press('Backspace');
    await expect.poll(() => description.inputValue()).toBe('Partida 4');
    expect(changed.filter((row) => row !== 3)).toEqual([]);
  });

  it('shows the exact totals after every key typed into one line’s price', async () => {
    await expectTotals(LINES);
    const price = line(5).getByLabel('Precio');
    await price.click();
    await price.press('Control+A');
    await price.press('Backspace');
    // Typed a key at a time, the Spanish way; each prefix is read as the amount so far.
    for (const [key, amount] of [
      ['1', 1],
      ['2', 12],
      ['3', 123],
      ['4', 1234],
      [',', 1234],
      ['5', 1234.5],
    ] as const) {
      await page.keyboard.type(key);
      await expectTotals(LINES.map((l, k) => (k === 5 ? { ...l, price: amount } : l)));
      expect(await line(5).getByTestId('line-total').textContent()).toBe(`${amount.toFixed(2)}€`);
    }
  });

  it('keeps a line’s edit while other lines change, are removed or take a catalogue item', async () => {
    await line(8).getByLabel('Descripción').fill('Revisión extra');
    await line(2).getByLabel('Cant.').fill('3');
    await line(0).getByLabel('Eliminar línea').click();
    await expect.poll(() => page.getByTestId('line-row').count()).toBe(LINES.length - 1);
    // The line that was ninth is eighth now, with what was typed into it.
    await expect.poll(() => line(7).locator('td').first().textContent()).toBe('8');
    expect(await line(7).getByLabel('Descripción').inputValue()).toBe('Revisión extra');
    // The name of an item in another letter case brings its price, VAT and unit.
    await line(0).getByLabel('Descripción').fill('auditoría ANUAL');
    await expect.poll(() => line(0).getByLabel('Precio').inputValue()).toBe('300');
    expect(await line(7).getByLabel('Descripción').inputValue()).toBe('Revisión extra');
    expect(await line(1).getByLabel('Cant.').inputValue()).toBe('3');

    const want: Line[] = LINES.map((l, k) => {
      if (k === 1) return { ...l, description: 'auditoría ANUAL', price: 300, vatPct: 10, unit: 'h' };
      if (k === 2) return { ...l, quantity: 3 };
      if (k === 5) return { ...l, price: 1234.5 }; // typed in the case above
      if (k === 8) return { ...l, description: 'Revisión extra' };
      return l;
    }).slice(1);
    await expectTotals(want);

    expect(await ui.toastAfter(() => ui.click('Guardar'))).toBe('Borrador guardado');
    const stored = await app.api.get<typeof DRAFT>('invoices', DRAFT.id);
    expect(stored?.lines).toEqual(want);
    const totals = expectedTotals(want);
    expect(`${stored?.grandTotal.toFixed(2)} €`).toBe(totals.grand);
  });
});
