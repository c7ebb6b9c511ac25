// The expenses page with 10,000 expenses in the real window: the first row
// shows, drawing only the rows near the view, a search finds the one asked
// for, and its receipt, which the list does not carry, downloads through the
// host byte for byte.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { storedExpense } from '../helpers/records';
import { poll, putAllInPage, useApp } from './support';

const COUNT = 10_000;
const WITH_RECEIPT = 4321;
const PDF = Buffer.from(
  `%PDF-1.4\n% recibo del gasto ${WITH_RECEIPT}\n${'0123456789'.repeat(2000)}\n%%EOF\n`,
);

const expense = (i: number) =>
  storedExpense(`e-${i}`, {
    date: `2025-${String((i % 12) + 1).padStart(2, '0')}-15`,
    category: ['Servicios', 'Software', 'Viajes'][i % 3],
    concept: `Gasto ${i} de la ventana`,
    ...(i === WITH_RECEIPT ? { attachment: `data:application/pdf;base64,${PDF.toString('base64')}` } : {}),
  });

describe('the expenses page with 10,000 expenses in the window', () => {
  const app = useApp({ home: 'window' });
  const rows = `document.querySelectorAll('[data-testid="expense-row"]')`;
  beforeAll(
    () =>
      putAllInPage(
        app,
        'expenses',
        Array.from({ length: COUNT }, (_, i) => expense(i)),
      ),
    300_000,
  );

  it('shows the first row, drawing only the rows near the view', async () => {
    expect(await app.api.count('expenses')).toBe(COUNT);
    await app.ui.go('Gastos');
    await app.waitFor(
      `document.querySelector('table[aria-rowcount="${COUNT + 1}"]') && ${rows}.length > 0`,
      20_000,
    );
    expect(await app.execute<number>(`return ${rows}.length`)).toBeLessThan(60);
  });

  it('finds the one expense a search asks for and downloads its receipt through the host', async () => {
    await app.ui.fill('Búsqueda', `Gasto ${WITH_RECEIPT} de`);
    await app.waitFor(`${rows}.length === 1`);
    await app.ui.expectText(`Gasto ${WITH_RECEIPT} de la ventana`);
    await app.ui.press('Descargar Recibo');
    const file = join(app.downloadDir, `recibo_${expense(WITH_RECEIPT).date}.pdf`);
    await poll('the downloaded receipt', 20_000, () =>
      existsSync(file) && readFileSync(file).length === PDF.length ? true : undefined,
    );
    expect(readFileSync(file).equals(PDF)).toBe(true);
  });
});
