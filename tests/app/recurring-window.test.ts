// A recurring model in the real window: saved in the editor's recurring mode,
// run from the "Recurrentes" tab, and the generated draft read back.
import { describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { recordToasts } from '../e2e/ui';
import { useApp } from './support';

type Line = { id: string; description: string; quantity: number; price: number; vatPct: number };
type Model = { id: string; name: string; contactId: string; lines: Line[]; lastRun?: number };
type Doc = {
  id: string;
  number: string;
  status: string;
  contactId: string;
  lines: Line[];
  grandTotal: number;
};

describe('a recurring model in the window', () => {
  const app = useApp({
    home: 'window',
    seed: { contacts: [storedContact('c-cuota', { name: 'Gimnasio Cuota SL' })] },
  });

  const toastShown = (text: string) =>
    app.waitFor(`(window.__toasts || []).includes(${JSON.stringify(text)})`, 20_000);

  it('is saved and run once, giving one draft of its client and lines', async () => {
    await app.ui.open('/invoices');
    await app.execute(`(${recordToasts.toString()})()`);
    await app.ui.click('Recurrentes');
    await app.ui.expectText('No hay plantillas recurrentes.');
    await app.ui.click('Nuevo');
    await app.ui.expectHeading('Plantilla Recurrente: Factura');
    await app.ui.fill('Nombre del Modelo', 'Cuota mensual');
    await app.ui.select('Periodicidad', 'Mensual');
    await app.ui.select('Seleccionar Cliente', 'Gimnasio Cuota SL');
    await app.ui.click('Línea Vacía');
    await app.ui.fill('Descripción', 'Cuota de socio');
    await app.ui.fill('Precio', '39,90');
    await app.ui.click('Guardar Plantilla');
    await toastShown('Plantilla recurrente guardada');

    const [model] = await app.api.all<Model>('recurring_invoices');
    expect(model).toMatchObject({ name: 'Cuota mensual', contactId: 'c-cuota' });
    expect(model.lines[0]).toMatchObject({ description: 'Cuota de socio', quantity: 1, price: 39.9 });

    await app.ui.expectText('Cuota mensual');
    await app.ui.click('Ejecutar Ahora');
    await toastShown('Generado borrador desde plantilla');

    const drafts = await app.api.all<Doc>('invoices');
    expect(drafts).toHaveLength(1);
    expect(drafts[0]).toMatchObject({ number: '(Borrador)', status: 'draft', contactId: 'c-cuota' });
    expect(drafts[0].lines[0]).toMatchObject({ description: 'Cuota de socio', price: 39.9 });
    expect(drafts[0].lines[0].id).not.toBe(model.lines[0].id);
    expect(drafts[0].grandTotal).toBeCloseTo(48.279, 9);
    expect((await app.api.get<Model>('recurring_invoices', model.id))?.lastRun).toBeGreaterThan(0);

    await app.ui.click('Listado');
    await app.ui.expectText('(Borrador)');
  });
});
