// Records an older version or a hand edit left behind, saved unchanged in the
// real window: an expense whose amounts are stored as text keeps the numbers
// they name, and a multi-line company address keeps its line break.
import { describe, expect, it } from 'vitest';
import { recordToasts } from '../e2e/ui';
import { storedExpense } from '../helpers/records';
import { useApp } from './support';

type Stored = { id: string; [field: string]: unknown };

const EXPENSE = storedExpense('e-text', {
  concept: 'Material de oficina',
  amount: '12,5',
  vatPct: '21',
  vatAmount: '2,63',
  total: '15,13',
});
const SETTINGS = { id: 'default', companyName: 'Mayor SL', address: 'C/ Mayor 3\n2º B', zip: '28001' };

describe('unchanged saves in the window', () => {
  const app = useApp({ home: 'window', seed: { expenses: [EXPENSE], settings: [SETTINGS] } });

  it('"Guardar Gasto" of an expense stored with text amounts keeps the values', async () => {
    await app.ui.go('Gastos');
    await app.ui.expectHeading('Gastos');
    await app.ui.expectText('15.13 €');
    await app.ui.click('Editar');
    await app.ui.dialog.expectHeading('Editar Gasto');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.dialog.click('Guardar Gasto');
    await app.waitFor(`(window.__toasts || []).includes('Gasto actualizado')`, 20_000);
    await app.waitFor(`!document.querySelector('[role=dialog]')`, 10_000);
    expect(await app.api.get<Stored>('expenses', EXPENSE.id)).toMatchObject({
      amount: 12.5,
      vatPct: 21,
      vatAmount: 2.625,
      total: 15.125,
      concept: 'Material de oficina',
    });
  });

  it('"Guardar Configuración" keeps a multi-line address as stored', async () => {
    await app.ui.go('Configuración');
    await app.ui.expectHeading('Configuración');
    await app.waitFor(
      `[...document.querySelectorAll('input')].some((el) => el.value === 'Mayor SL')`,
      10_000,
    );
    await app.execute(`(${recordToasts.toString()})()`);
    // A toast lies over the save button for its 3 s; a person waits for it to go.
    await app.waitFor(`!document.querySelector('.toast')`, 10_000);
    await app.ui.click('Guardar Configuración');
    await app.waitFor(`(window.__toasts || []).includes('Configuración guardada correctamente')`, 20_000);
    expect(await app.api.get<Stored>('settings', 'default')).toMatchObject({
      companyName: 'Mayor SL',
      address: 'C/ Mayor 3\n2º B',
      zip: '28001',
    });
  });
});
