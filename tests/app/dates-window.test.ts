// Dates typed in the real window, in the Spanish locale of its users: a
// person clicks a date field, erases it with the keyboard and types day,
// month and year, and the document and the expense keep that day. The form
// takes exactly what the field reads: a day typed with a space around it is
// saved with Enter, and a text the field refuses says why on Enter.
import { describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { DATE_FORM_MESSAGE } from '../../ui/kit/dateText';
import { recordToasts } from '../e2e/ui';
import { useApp, type ElementRef } from './support';

type Stored = { id: string; [field: string]: unknown };

const CLIENT = storedContact('c-fechas', { name: 'Vidrios Norte SL' });
// WebDriver keys: Control and A (held only for that command), then Backspace.
const SELECT_ALL = '\uE009a';
const BACKSPACE = '\uE003';
const ENTER = '\uE007';

const app = useApp({
  home: 'window-dates',
  seed: { contacts: [CLIENT], settings: [{ id: 'default', companyName: 'Taller Ostrel' }] },
});

const FIELD = `
  const label = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === arguments[0]);
  return label ? label.control : null;`;

/** Erases what the field holds with the keyboard and types the keys one by one. */
async function retype(field: ElementRef, keys: string) {
  await app.sendKeys(field, SELECT_ALL);
  await app.sendKeys(field, BACKSPACE + keys);
}

/** The field of that label, clicked and typed into. */
async function typeInto(label: string, keys: string): Promise<ElementRef> {
  const field = await app.execute<ElementRef>(FIELD, label);
  await app.click(field);
  await retype(field, keys);
  return field;
}

/** The expense form opened from Gastos, with its concept and base filled in. */
async function newExpense(concept: string, base: string) {
  await app.ui.go('Gastos');
  await app.ui.click('Registrar Gasto');
  await app.ui.dialog.expectHeading('Registrar Gasto');
  await app.ui.dialog.fill('Concepto / Descripción', concept);
  await app.ui.dialog.fill('Base Imponible', base);
}

const valueOf = (field: ElementRef) => app.execute<string>('return arguments[0].value', field);

describe('typed dates in the window', () => {
  it('runs in the Spanish locale', async () => {
    expect(await app.execute('return navigator.language')).toBe('es-ES');
  });

  it('keeps the date and due date typed into a new invoice', async () => {
    await app.ui.go('Facturas');
    await app.ui.click('Nuevo');
    await app.ui.expectText('Nuevo Factura');
    await app.ui.select('Seleccionar Cliente', CLIENT.name);
    const date = await typeInto('Fecha', '15/03/2026');
    const due = await typeInto('Vencimiento *', '14-4-26');
    await app.click(date);
    expect([await valueOf(date), await valueOf(due)]).toEqual(['15/03/2026', '14/04/2026']);
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.click('Guardar');
    await app.waitFor(`(window.__toasts || []).includes('Borrador guardado')`);

    const [invoice] = await app.api.all<Stored>('invoices');
    expect(invoice).toMatchObject({ date: '2026-03-15', dueDate: '2026-04-14' });
  });

  it('keeps the date typed into an expense, and refuses an impossible one first', async () => {
    await newExpense('Papel', '10');
    const date = await typeInto('Fecha', '31/02/2026');
    await app.ui.dialog.click('Guardar Gasto');
    await app.ui.dialog.expectText('La fecha 31/02/2026 no existe');
    expect(await app.api.all('expenses')).toEqual([]);

    await retype(date, '05032026');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.dialog.click('Guardar Gasto');
    await app.waitFor(`(window.__toasts || []).includes('Gasto registrado')`);
    const [expense] = await app.api.all<Stored>('expenses');
    expect(expense).toMatchObject({ date: '2026-03-05', concept: 'Papel' });
  });

  it.each([' 15/03/2026', '15/03/2026 '])(
    'saves an expense dated %j with Enter in the date field',
    async (typed) => {
      const concept = `Tóner ${JSON.stringify(typed)}`;
      await newExpense(concept, '20');
      const date = await typeInto('Fecha', typed);
      await app.execute(`(${recordToasts.toString()})(); window.__toasts.length = 0`);
      await app.sendKeys(date, ENTER);
      await app.waitFor(`(window.__toasts || []).includes('Gasto registrado')`);
      const stored = await app.api.all<Stored>('expenses');
      expect(stored.find((e) => e.concept === concept)).toMatchObject({ date: '2026-03-15' });
    },
  );

  it('says why a date is refused when Enter is pressed in the field, and saves nothing', async () => {
    const before = (await app.api.all('expenses')).length;
    await newExpense('Sobres', '5');
    const date = await typeInto('Fecha', '15/03');
    await app.sendKeys(date, ENTER);
    await app.ui.dialog.expectText(DATE_FORM_MESSAGE);
    expect((await app.api.all('expenses')).length).toBe(before);
    await app.ui.dialog.click('Cancelar');
  });
});
