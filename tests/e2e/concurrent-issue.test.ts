// Several pages on one development server issue their invoices at the same
// moment: each gets a number of its own, and the counter ends at the last.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { storedContact, storedInvoice } from '../helpers/records';
import { useApp } from './support';
import { pageUi, recordToasts } from './ui';

const YEAR = new Date().getFullYear();
const PAGES = 4;
const CLIENT = storedContact('c0ffee00-0000-4000-8000-0000000000c1', { name: 'Cooperativa Arrieta' });
const draftId = (n: number) => `d0c00000-0000-4000-8000-00000000000${n}`;

// A draft ready to issue: a client, a due date and one line of 100 at 21 %.
const draft = (n: number) =>
  storedInvoice(draftId(n), {
    number: '(Borrador)',
    contactId: CLIENT.id,
    status: 'draft',
    date: `${YEAR}-03-02`,
    dueDate: `${YEAR}-04-01`,
  });

const app = useApp('/invoices', {
  seed: { contacts: [CLIENT], invoices: Array.from({ length: PAGES }, (_, n) => draft(n)) },
});
const pages: Page[] = [];

beforeAll(async () => {
  for (let n = 0; n < PAGES; n++) {
    const page = await app.browser.newPage({ viewport: { width: 1280, height: 820 } });
    page.on('dialog', (d) => d.accept());
    await page.addInitScript(recordToasts);
    await pageUi(page, app.server.url).open(`/invoices/${draftId(n)}`);
    await page.getByRole('button', { name: 'Emitir Factura', exact: true }).waitFor();
    pages.push(page);
  }
});
afterAll(async () => {
  for (const page of pages) await page.close();
});

describe('issuing on several pages at once', () => {
  it('gives every page a distinct number, consecutive from the first of the year', async () => {
    await Promise.all(
      pages.map((page) => page.getByRole('button', { name: 'Emitir Factura', exact: true }).click()),
    );
    const shown = await Promise.all(
      pages.map(async (page) => {
        const toast = page.locator('.toast', { hasText: 'Documento emitido: ' }).first();
        await toast.waitFor();
        return (await toast.textContent())!.replace(/^.*Documento emitido: /, '').trim();
      }),
    );
    const expected = Array.from({ length: PAGES }, (_, n) => `F${YEAR}-00${n + 1}`);
    expect([...shown].sort()).toEqual(expected);

    const stored = await app.api.all<{ id: string; number: string; status: string }>('invoices');
    expect(stored.map((d) => d.number).sort()).toEqual(expected);
    expect(stored.every((d) => d.status === 'sent')).toBe(true);
    for (let n = 0; n < PAGES; n++) expect(stored.find((d) => d.id === draftId(n))?.number).toBe(shown[n]);
    expect(await app.api.get('counters', `invoice-${YEAR}`)).toEqual({
      id: `invoice-${YEAR}`,
      key: `invoice-${YEAR}`,
      value: PAGES,
    });
  });
});
