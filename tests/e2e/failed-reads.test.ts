// A read the host refuses is never shown as an empty book: with one invoice
// row whose stored text is not JSON, the dashboard's invoice figures show
// "—" and the invoices list the host's text, while the good records are
// still in the store.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedInvoice } from '../helpers/records';
import { plantUnreadableRow, useApp } from './support';
import { plainSpaces } from './ui';

const app = useApp('/');

beforeAll(async () => {
  await app.api.put('invoices', storedInvoice('inv-buena'));
  plantUnreadableRow(app, 'invoices');
});

describe('one stored invoice that is not JSON', () => {
  it('the dashboard shows "—" for the invoice figures, not zeros', async () => {
    await app.ui.open('/');
    await app.ui.expectHeading('Panel de Control');
    const figures = async () =>
      (await app.page.getByTestId('figure-card').allTextContents()).map(plainSpaces);
    await expect
      .poll(figures)
      .toEqual(['Ingresos cobrados (mes)—', 'Pendiente de cobro—', 'Vencidas—', 'Gastos (mes)—']);
    // Given time to answer, it still shows no zeros.
    await app.page.waitForTimeout(500);
    expect((await figures()).join(' ')).not.toMatch(/0 €|0 facturas/);
  });

  it('the invoices list shows the host text instead of an empty list', async () => {
    await app.ui.open('/invoices');
    await app.ui.expectHeading('Facturas');
    const alert = app.page.getByRole('alert').filter({ hasText: 'No se pudieron leer los documentos:' });
    await alert.waitFor();
    const reason = (await alert.innerText()).replace('No se pudieron leer los documentos:', '').trim();
    expect(reason).not.toBe('');
    expect(await app.page.getByText('No hay documentos que mostrar.').count()).toBe(0);
  });
});
