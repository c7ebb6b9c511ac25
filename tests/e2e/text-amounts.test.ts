// Amounts stored as text, as an import, an older version or a hand edit leave
// them ("12,5", "2.469,12", "1.000"): each is read as the one number it names,
// the way the CSV import reads it, so every screen shows it, an unchanged save
// stores it as that number, and the payments and the CSV export count it.
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact, storedExpense, storedInvoice, storedLine } from '../helpers/records';
import { useApp } from './support';

const app = useApp('/expenses', { downloads: true });
const page = () => app.page;
const todayUtc = () => new Date().toISOString().slice(0, 10);

/** Waits for a file to land in the downloads folder and gives its text. */
async function downloaded(name: string): Promise<string> {
  for (let i = 0; i < 100; i++) {
    if (readdirSync(app.downloads).includes(name)) return readFileSync(join(app.downloads, name), 'utf8');
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${name} was not saved`);
}

describe('an expense whose amounts are stored as text', () => {
  // [concept, stored amount, vatPct, vatAmount, total, the numbers they name]
  const cases: [string, string, string, string, string, [number, number, number, number]][] = [
    ['Coma decimal', '12,5', '21', '2,63', '15,13', [12.5, 21, 2.63, 15.13]],
    ['Miles con punto', '1.234,56', '21', '259,26', '1.493,82', [1234.56, 21, 259.26, 1493.82]],
    ['Miles con coma', '1,234.56', '10', '123.46', '1,358.02', [1234.56, 10, 123.46, 1358.02]],
    ['Mil exacto', '1.000', '0', '0', '1.000', [1000, 0, 0, 1000]],
  ];
  const expenses = cases.map(([concept, amount, vatPct, vatAmount, total], i) =>
    storedExpense(`e-text-${i}`, { concept, date: `2025-02-0${i + 1}`, amount, vatPct, vatAmount, total }),
  );
  const row = (concept: string) => page().getByTestId('expense-row').filter({ hasText: concept });

  beforeAll(async () => {
    await app.api.seed({ expenses });
    await app.ui.open('/expenses');
    await row('Coma decimal').waitFor();
  });

  it('exports the numbers the texts name', async () => {
    rmSync(join(app.downloads, `gastos_export_${todayUtc()}.csv`), { force: true });
    await app.ui.button('Exportar CSV').click();
    const lines = (await downloaded(`gastos_export_${todayUtc()}.csv`)).split('\n').slice(1);
    const shown = lines.map((line) => line.split(',').slice(-3).join(' '));
    const expected = [...cases].reverse().map(([, , , , , [amount, , vat, total]]) => {
      return [amount, vat, total].map((n) => n.toFixed(2)).join(' ');
    });
    expect(shown).toEqual(expected);
  });

  it.each(cases)(
    '%s: the form shows the base and rate, and an unchanged save stores them as numbers',
    async (concept, ...rest) => {
      const [amount, vatPct] = rest[4];
      const id = expenses.find((e) => e.concept === concept)!.id;
      await expect.poll(() => row(concept).innerText()).toContain(`${rest[4][3].toFixed(2)} €`);
      await app.ui.within(row(concept)).click('Editar');
      await page().getByRole('heading', { name: 'Editar Gasto' }).waitFor();
      const base = await app.ui.dialog.field('Base Imponible').inputValue();
      expect(base.replace(',', '.')).toBe(String(amount));
      expect(await app.ui.dialog.field('IVA %').inputValue()).toBe(String(vatPct));
      expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar Gasto'))).toBe('Gasto actualizado');
      await page().getByRole('dialog').waitFor({ state: 'detached' });
      const stored = await app.api.get<Record<string, unknown>>('expenses', id);
      const vatAmount = amount * (vatPct / 100);
      expect(stored).toMatchObject({ amount, vatPct, vatAmount, total: amount + vatAmount, concept });
    },
  );
});

describe('documents whose amounts are stored as text', () => {
  const CLIENT = storedContact('c-text', { name: 'Cliente de Texto SL' });
  const line = (id: string, quantity: unknown, price: unknown, vatPct: unknown) =>
    storedLine(id, { description: `Línea ${id}`, quantity, price, vatPct, discountPct: '0' });
  const issued = storedInvoice('inv-text', {
    number: 'F2026-050',
    contactId: CLIENT.id,
    lines: [line('l1', '1', '2.040,59', '21')],
    baseTotal: '2.040,59',
    vatTotal: '428,53',
    retentionTotal: '0',
    grandTotal: '2.469,12',
    paidAmount: '469,12',
  });
  const draft = storedInvoice('inv-text-draft', {
    number: 'BORRADOR',
    status: 'draft',
    contactId: CLIENT.id,
    lines: [line('l2', '2', '1.000', '21'), line('l3', '1,5', '12,5', '10')],
    baseTotal: 0,
    vatTotal: 0,
    retentionTotal: 0,
    grandTotal: 0,
  });
  const editor = () => page().getByTestId('document-editor');

  beforeAll(async () => {
    await app.api.seed({ contacts: [CLIENT], invoices: [issued, draft] });
    await app.api.put('settings', { id: 'default', companyName: 'Texto' });
  });

  it('an issued invoice is saved unchanged with its totals as the numbers they name', async () => {
    await app.ui.open(`/invoices/${issued.id}`);
    await editor().getByText(`Documento ${issued.number}`).waitFor();
    await expect.poll(() => editor().getByTestId('pending-amount').textContent()).toBe('2000.00 €');
    expect(await app.ui.toastAfter(() => app.ui.click('Guardar'))).toBe('Borrador guardado');
    const stored = await app.api.get<Record<string, unknown>>('invoices', issued.id);
    expect(stored).toMatchObject({
      baseTotal: 2040.59,
      vatTotal: 428.53,
      retentionTotal: 0,
      grandTotal: 2469.12,
      paidAmount: 469.12,
      status: 'sent',
      lines: [{ id: 'l1', quantity: 1, price: 2040.59, vatPct: 21, discountPct: 0 }],
    });
  });

  it('proposes the rest of its stored total as a payment and settles it', async () => {
    await app.ui.open(`/invoices/${issued.id}`);
    await editor().getByText(`Documento ${issued.number}`).waitFor();
    await app.ui.click('Registrar Cobro');
    expect(await app.ui.dialog.field('Importe a Cobrar').inputValue()).toBe('2000');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Registrar Cobro'))).toBe(
      'Factura marcada como PAGADA',
    );
    expect(await app.api.get('invoices', issued.id)).toMatchObject({ paidAmount: 2469.12, status: 'paid' });
  });

  it('a draft is saved unchanged with its line amounts read as the CSV import reads them', async () => {
    await app.ui.open(`/invoices/${draft.id}`);
    await editor().getByText('Borrador').first().waitFor();
    expect(await app.ui.toastAfter(() => app.ui.click('Guardar'))).toBe('Borrador guardado');
    const stored = await app.api.get<Record<string, unknown>>('invoices', draft.id);
    expect(stored).toMatchObject({
      lines: [
        { id: 'l2', quantity: 2, price: 1000, vatPct: 21, discountPct: 0 },
        { id: 'l3', quantity: 1.5, price: 12.5, vatPct: 10, discountPct: 0 },
      ],
      baseTotal: 2018.75,
      vatTotal: 421.88,
      grandTotal: 2440.63,
    });
  });
});
