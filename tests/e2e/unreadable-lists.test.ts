// A list the host refuses to read is never shown as an empty one: with one
// row whose stored text is not JSON in each table, every list screen says it
// could not read its records, with the host's text, and shows no empty-list
// line, no zero count and no zero totals. Leaving the screens writes nothing:
// the good records and the damaged rows are all still stored.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact, storedExpense } from '../helpers/records';
import type { HostRecord } from '../../ui/data/testing/hostApi';
import { plantUnreadableRow, useApp } from './support';
import { plainSpaces } from './ui';

const app = useApp('/');

const DAMAGED: [table: string, columns: Record<string, string>][] = [
  ['recurring_invoices', {}],
  ['contacts', { type: 'client', name: 'Rota' }],
  ['items', { name: 'Rota' }],
  ['expenses', {}],
  ['communications', {}],
  ['inbox_threads', {}],
];

const SEED: Record<string, HostRecord[]> = {
  recurring_invoices: [{ id: 'rec-buena', name: 'Mantenimiento', frequency: 'monthly', active: true }],
  contacts: [
    storedContact('cli-buena', { name: 'Ana Buena' }),
    storedContact('prov-bueno', { type: 'supplier', name: 'Papelería Norte' }),
  ],
  inbox_threads: [{ id: 'hilo-bueno', partyId: 'cli-buena', title: 'Ana Buena' }],
  items: [{ id: 'item-bueno', name: 'Hora de consultoría', price: 50 }],
  expenses: [storedExpense('gasto-bueno', { date: '2026-03-02', concept: 'Papel' })],
  communications: [
    { id: 'com-buena', type: 'email', content: 'Hola', status: 'draft', contactId: 'cli-buena' },
  ],
};

beforeAll(async () => {
  await app.api.seed(SEED);
  for (const [table, columns] of DAMAGED) plantUnreadableRow(app, table, columns);
});

/** The alert that names what could not be read; its text after the colon is the host's, never empty. */
async function expectReadFailure(what: string) {
  const lead = `No se pudieron leer ${what}:`;
  const alert = app.page.getByRole('alert').filter({ hasText: lead });
  await alert.waitFor();
  const reason = (await alert.innerText()).replace(lead, '').trim();
  expect(reason).not.toBe('');
}

/** Given time to answer, the screen still shows none of these texts. */
async function expectNone(...texts: string[]) {
  await app.page.waitForTimeout(300);
  for (const text of texts) expect(await app.page.getByText(text).count(), text).toBe(0);
}

describe('one unreadable row in each table', () => {
  it('the recurring tab says its models could not be read', async () => {
    await app.ui.open('/invoices');
    await app.ui.expectHeading('Facturas');
    await app.ui.click('Recurrentes');
    await expectReadFailure('las plantillas recurrentes');
    await expectNone('No hay plantillas recurrentes.');
  });

  it('Clientes says its clients could not be read', async () => {
    await app.ui.open('/contacts');
    await app.ui.expectHeading('Clientes');
    await expectReadFailure('los clientes');
    await expectNone('No se encontraron clientes.');
  });

  it('"Enviar Mensaje" writes no second thread when the threads cannot be read', async () => {
    await app.ui.open('/suppliers');
    await app.ui.expectHeading('Proveedores');
    const card = app.ui.card('contact-card', 'Papelería Norte');
    const toast = await app.ui.toastAfter(() => app.ui.cardAction(card, 'Enviar Mensaje'));
    expect(toast).toBe('Error al iniciar conversación');
    expect(app.ui.pathname()).toBe('/suppliers');
  });

  it('Catálogo says its items could not be read and counts none', async () => {
    await app.ui.open('/items');
    await app.ui.expectHeading('Catálogo de Artículos');
    await expectReadFailure('los artículos');
    await expectNone('artículos en catálogo', 'No hay artículos en el catálogo.');
  });

  it('Gastos says its expenses could not be read and totals "—", not zeros', async () => {
    await app.ui.open('/expenses');
    await app.ui.expectHeading('Gastos');
    await expectReadFailure('los gastos');
    const totals = async () =>
      (await app.page.getByTestId('expense-total').allTextContents()).map(plainSpaces);
    await expect.poll(totals).toEqual(['Base Imponible—', 'IVA Soportado—', 'Total Gastos—']);
    await expectNone('No hay gastos registrados con estos filtros.', '0,00 €');
    expect(await app.ui.button('Exportar CSV').isDisabled()).toBe(true);
  });

  it('the inbox says its communications could not be read and counts "—", not zeros', async () => {
    await app.ui.open('/inbox');
    await app.ui.expectHeading('Buzón Unificado');
    await expectReadFailure('las comunicaciones');
    await expectReadFailure('los contactos');
    const counters = async () => app.page.locator('.msg-counter strong').allTextContents();
    await expect.poll(counters).toEqual(['—', '—', '—']);
    await expectNone('Buzón vacío');
  });

  it('the screens wrote nothing: every good record and every damaged row is still stored', () => {
    const db = join(app.dataFolder, 'BrenvaldoData', 'brenvaldo.sqlite');
    for (const [table] of DAMAGED) {
      const ids = execFileSync('sqlite3', [db, `SELECT id FROM ${table}`])
        .toString()
        .trim()
        .split('\n');
      const expected = [...SEED[table].map((r) => r.id), `${table}-rota`];
      expect(ids.sort(), table).toEqual(expected.sort());
    }
  });
});
