// The inbox and the expenses table with thousands of records: each draws only
// the rows near the view, finds the right rows for a search and a filter,
// reaches its last row by scrolling; the expenses list is read without its
// receipts, and a receipt still downloads byte for byte and survives an edit
// without a new file.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import type { HostRecord } from '../../ui/data/testing/hostApi';
import { storedContact, storedExpense } from '../helpers/records';
import { putAll, useApp, type OpenedApp } from './support';

const COMMUNICATIONS = 3000;
const EXPENSES = 3000;
const CONTACTS = 100;
const BASE_DATE = Date.UTC(2025, 0, 1, 9, 0);

const contact = (i: number) =>
  storedContact(`k-${i}`, {
    name: `Cliente ${i}`,
    email: `cliente${i}@example.es`,
    phone: `600 000 ${String(i).padStart(3, '0')}`,
  });
const communication = (i: number) => ({
  id: `m-${i}`,
  type: i % 3 === 0 ? 'whatsapp' : 'email',
  subject: i % 3 === 0 ? '' : `Asunto ${i}`,
  content: `Mensaje ${i} de prueba`,
  status: ['draft', 'pending', 'sent'][Math.floor(i / 3) % 3],
  contactId: `k-${i % CONTACTS}`,
  date: BASE_DATE + i * 60_000,
});
const CATEGORIES = ['Servicios', 'Software', 'Viajes'];
const expense = (i: number) =>
  storedExpense(`e-${i}`, {
    date: `2025-${String((i % 12) + 1).padStart(2, '0')}-10`,
    category: CATEGORIES[i % 3],
    concept: `Gasto ${i} de prueba`,
    amount: i,
    vatAmount: i * 0.21,
    total: i * 1.21,
  });

/** A PNG of 300 KB: its signature, then bytes that spell their own place. */
const RECEIPT = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  Buffer.from(Array.from({ length: 300 * 1024 }, (_, i) => (i * 7) % 251)),
]);
const RECEIPT_URL = `data:image/png;base64,${RECEIPT.toString('base64')}`;
const WITH_RECEIPT = [10, 1500, 2990];

// Seeded on a page that reads none of these tables, so the writes' notifications cost nothing.
const app = useApp('/settings', { downloads: true });

beforeAll(async () => {
  await putAll(
    app.api,
    'contacts',
    Array.from({ length: CONTACTS }, (_, i) => contact(i)),
  );
  await putAll(
    app.api,
    'communications',
    Array.from({ length: COMMUNICATIONS }, (_, i) => communication(i)),
  );
  await putAll(
    app.api,
    'expenses',
    Array.from({ length: EXPENSES }, (_, i) =>
      WITH_RECEIPT.includes(i) ? { ...expense(i), attachment: RECEIPT_URL } : expense(i),
    ),
  );
}, 300_000);

/** Turns the mouse wheel over the scrolling main area until the row is on screen. */
async function scrollUntilVisible(row: ReturnType<OpenedApp['page']['locator']>) {
  const main = (await app.page.locator('main').boundingBox())!;
  await app.page.mouse.move(main.x + main.width / 2, main.y + main.height / 2);
  for (let turn = 0; turn < 600 && !(await row.isVisible()); turn++) await app.page.mouse.wheel(0, 12_000);
  await row.scrollIntoViewIfNeeded();
}

describe(`the inbox with ${COMMUNICATIONS} communications`, () => {
  const rows = () => app.page.getByTestId('communication-row');
  const all = Array.from({ length: COMMUNICATIONS }, (_, i) => communication(i));
  /** The size the list tells screen readers. */
  const listed = async () => Number(await rows().first().getAttribute('aria-setsize'));

  beforeAll(async () => {
    await app.ui.open('/inbox');
    await rows().first().waitFor();
  });

  it('draws only the rows near the view, the newest first, each telling its place', async () => {
    expect(await rows().count()).toBeLessThan(40);
    expect(await listed()).toBe(COMMUNICATIONS);
    expect(await rows().first().getAttribute('aria-posinset')).toBe('1');
    await rows()
      .first()
      .getByText(`Mensaje ${COMMUNICATIONS - 1} de prueba`)
      .waitFor();
  });

  it('finds the one communication a search asks for, by content and by contact name', async () => {
    const search = app.page.getByPlaceholder('Buscar por contacto o mensaje...');
    await search.fill('Mensaje 1234 de');
    await expect.poll(() => rows().count()).toBe(1);
    await rows().getByText('Cliente 34').waitFor();
    await search.fill('cliente 7');
    const byName = all.filter((c) =>
      contact(Number(c.contactId.slice(2)))
        .name.toLowerCase()
        .includes('cliente 7'),
    );
    await expect.poll(listed).toBe(byName.length);
    await search.fill('');
    await expect.poll(listed).toBe(COMMUNICATIONS);
  });

  it('counts every status whatever the filters, and filters by channel and by a counter', async () => {
    const count = (status: string) => String(all.filter((c) => c.status === status).length);
    await app.page.getByRole('combobox', { name: 'Canal' }).selectOption('whatsapp');
    await expect.poll(listed).toBe(all.filter((c) => c.type === 'whatsapp').length);
    await app.page.getByRole('button', { name: /Enviados/ }).click();
    await expect.poll(listed).toBe(all.filter((c) => c.type === 'whatsapp' && c.status === 'sent').length);
    for (const [label, status] of [
      ['Borradores', 'draft'],
      ['Pendientes', 'pending'],
      ['Enviados', 'sent'],
    ])
      expect(await app.page.getByRole('button', { name: new RegExp(label) }).textContent()).toBe(
        `${count(status)}${label}`,
      );
    await app.page.getByRole('button', { name: /Enviados/ }).click();
    await app.page.getByRole('combobox', { name: 'Canal' }).selectOption('all');
    await expect.poll(listed).toBe(COMMUNICATIONS);
  });

  it('reaches the oldest communication by scrolling and marks it sent', async () => {
    const last = rows().filter({ hasText: 'Mensaje 0 de prueba' });
    await scrollUntilVisible(last);
    expect(await last.getAttribute('aria-posinset')).toBe(String(COMMUNICATIONS));
    expect(await rows().count()).toBeLessThan(40);
    await last.hover();
    const toast = await app.ui.toastAfter(() =>
      last.getByRole('button', { name: 'Marcar como enviado', exact: true }).click(),
    );
    expect(toast).toBe('Marcado como enviado ✓');
    await expect
      .poll(async () => (await app.api.get<HostRecord>('communications', 'm-0'))?.status)
      .toBe('sent');
    await last.getByText('Enviado', { exact: true }).waitFor();
  });
});

describe(`the expenses table with ${EXPENSES} expenses, three of them with a 300 KB receipt`, () => {
  const rows = () => app.page.getByTestId('expense-row');
  const table = () => app.page.getByRole('table');
  const shownCount = async () => Number(await table().getAttribute('aria-rowcount')) - 1;
  const search = () => app.page.locator('.ex-filters').getByLabel('Búsqueda', { exact: true });
  const row = (concept: string) => rows().filter({ hasText: concept });

  beforeAll(async () => {
    await app.ui.open('/expenses');
    await rows().first().waitFor();
  });

  it('reads the list without the receipts and draws only the rows near the view', async () => {
    const answer = app.page.waitForResponse(
      (r) => r.url().endsWith('/ipc') && r.request().postDataJSON()?.args?.table === 'expenses',
    );
    await app.page.reload();
    const body = await (await answer).text();
    // Only the head of each receipt travels, enough for its media type.
    expect(body).toContain('data:image/png;base64,');
    expect(body).not.toContain(RECEIPT_URL.slice(1000, 1100));
    await rows().first().waitFor();
    expect(await rows().count()).toBeLessThan(40);
    expect(await shownCount()).toBe(EXPENSES);
  });

  it('finds the one expense a search asks for, and filters by category with its totals', async () => {
    await search().fill('Gasto 1234 de');
    await expect.poll(() => rows().count()).toBe(1);
    await row('Gasto 1234 de prueba').waitFor();
    await search().fill('');
    await app.page.locator('.ex-filters').getByLabel('Categoría', { exact: true }).selectOption('Viajes');
    const travel = Array.from({ length: EXPENSES }, (_, i) => expense(i)).filter(
      (e) => e.category === 'Viajes',
    );
    await expect.poll(shownCount).toBe(travel.length);
    const base = travel.reduce((sum, e) => sum + e.amount, 0);
    const total = await app.page.getByTestId('expense-total').first().textContent();
    expect(total?.replace(/\s/g, ' ')).toBe(
      `Base Imponible${new Intl.NumberFormat('es-ES', { style: 'currency', currency: 'EUR' }).format(base)}`.replace(
        /\s/g,
        ' ',
      ),
    );
    await app.page.locator('.ex-filters').getByLabel('Categoría', { exact: true }).selectOption('ALL');
    await expect.poll(shownCount).toBe(EXPENSES);
  });

  it('reaches the last expense of the list by scrolling', async () => {
    const stored = await app.api.query<HostRecord>('expenses', undefined, { orderBy: 'date DESC' });
    const last = row(String(stored.at(-1)!.concept));
    await scrollUntilVisible(last);
    expect(await last.getAttribute('aria-rowindex')).toBe(String(EXPENSES + 1));
    expect(await rows().count()).toBeLessThan(40);
  });

  it('downloads a receipt byte for byte and keeps it through an edit without a new file', async () => {
    await app.page.evaluate(() => document.querySelector('main')?.scrollTo(0, 0));
    await search().fill('Gasto 1500 de');
    await expect.poll(() => rows().count()).toBe(1);
    await row('Gasto 1500 de prueba').getByTitle('Descargar Recibo').click();
    const name = `recibo_${expense(1500).date}.png`;
    await expect.poll(() => readdirSync(app.downloads).includes(name), { timeout: 20_000 }).toBe(true);
    await expect.poll(() => readFileSync(join(app.downloads, name)).length).toBe(RECEIPT.length);
    expect(readFileSync(join(app.downloads, name)).equals(RECEIPT)).toBe(true);

    await app.ui.within(row('Gasto 1500 de prueba')).click('Editar');
    await app.page.getByRole('dialog').getByText('Archivo existente').waitFor();
    await app.ui.dialog.fill('Concepto / Descripción', 'Gasto 1500 de prueba, revisado');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar Gasto'))).toBe('Gasto actualizado');
    const edited = await app.api.get<HostRecord>('expenses', 'e-1500');
    expect(edited).toMatchObject({ concept: 'Gasto 1500 de prueba, revisado', attachment: RECEIPT_URL });
    await row('Gasto 1500 de prueba, revisado').getByTitle('Descargar Recibo').waitFor();
  });
});
