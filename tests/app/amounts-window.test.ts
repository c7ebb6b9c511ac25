// Amounts typed the Spanish way in the real window, whose web view empties a
// number input on a decimal comma: "7,50" and "1,5" in a document line are
// stored as 7.5 and 1.5.
import { describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { recordToasts } from '../e2e/ui';
import { useApp } from './support';

type Line = { description: string; quantity: number; price: number };
type Doc = { id: string; lines: Line[]; baseTotal: number };

describe('a document line in the window', () => {
  const app = useApp({
    home: 'window',
    seed: { contacts: [storedContact('c-ventana', { name: 'Vidrios Ventana SL' })] },
  });

  it('stores a price of 7,50 and a quantity of 1,5 typed with commas', async () => {
    await app.ui.open('/invoices');
    await app.ui.click('Nuevo');
    await app.ui.expectText('Nuevo Factura');
    await app.ui.select('Seleccionar Cliente', 'Vidrios Ventana SL');
    await app.ui.click('Línea Vacía');
    await app.ui.fill('Descripción', 'Cristal templado');
    await app.ui.fill('Cant.', '1,5');
    await app.ui.fill('Precio', '7,50');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.click('Guardar');
    await app.waitFor(`(window.__toasts || []).includes('Borrador guardado')`, 20_000);

    const [doc] = await app.api.all<Doc>('invoices');
    expect(doc.lines[0]).toMatchObject({ description: 'Cristal templado', quantity: 1.5, price: 7.5 });
    expect(doc.baseTotal).toBe(11.25);
  });
});
