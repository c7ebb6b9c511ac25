// Recurring models on the invoices page in Chromium against the development
// server: saving a model in the editor's recurring mode, running it from the
// "Recurrentes" tab, and every stored record read back through the host.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page, Route } from 'playwright-core';
import { storedContact } from '../helpers/records';
import { useApp } from './support';
import type { Ui } from './ui';

interface StoredLine {
  id: string;
  description: string;
  quantity: number;
  price: number;
  vatPct: number;
}
interface StoredModel {
  id: string;
  name: string;
  frequency: string;
  nextRun: number;
  lastRun?: number;
  active: boolean;
  contactId: string;
  notes: string;
  lines: StoredLine[];
  createdAt: number;
  updatedAt: number;
}
interface StoredDocument {
  id: string;
  number: string;
  status: string;
  date: string;
  dueDate: string;
  contactId: string;
  notes: string;
  lines: StoredLine[];
  grandTotal: number;
  paidAmount: number;
  createdAt: number;
}

const CLIENT = storedContact('c0ffee00-0000-4000-8000-00000000a001', {
  name: 'Clínica Dental Sonrisa SL',
  nif: 'B87654321',
  email: 'admin@sonrisa.es',
});
const DAY_MS = 24 * 60 * 60 * 1000;
const utcDate = (ms: number) => new Date(ms).toISOString().slice(0, 10);

const app = useApp('/invoices');
let page: Page;
let ui: Ui;

const models = () => app.api.all<StoredModel>('recurring_invoices');
const invoices = () => app.api.all<StoredDocument>('invoices');
const editor = () => page.getByTestId('document-editor');
const modelRow = (name: string) => page.getByTestId('recurring-row').filter({ hasText: name });

async function openRecurringTab() {
  await ui.click('Recurrentes');
  await page.getByPlaceholder('Buscar plantilla...').waitFor();
}

/** Answers the page's writes of invoices with `answer`; every other host call goes through. */
function onDraftWrites(answer: (route: Route) => Promise<void>) {
  return page.route('**/ipc', async (route) => {
    const body = route.request().postDataJSON() as { cmd?: string; args?: { table?: string } };
    return body.cmd === 'db_put' && body.args?.table === 'invoices' ? answer(route) : route.fallback();
  });
}

/** Saves the open model and waits for the editor to close; answers the toast. */
async function saveModel(): Promise<string> {
  const toast = await ui.toastAfter(() => ui.click('Guardar Plantilla'));
  if (toast === 'Plantilla recurrente guardada') await editor().waitFor({ state: 'detached' });
  return toast;
}

beforeAll(async () => {
  ({ page, ui } = app);
  await app.api.put('contacts', CLIENT);
  await ui.open('/invoices');
  await ui.expectHeading('Facturas');
});

describe('a monthly invoice model', () => {
  let model: StoredModel;

  it('is saved from the recurring tab with its schedule, client and lines', async () => {
    await openRecurringTab();
    await ui.expectText('No hay plantillas recurrentes.');
    await ui.click('Nuevo');
    await editor().getByText('Plantilla Recurrente: Factura').waitFor();
    await expect
      .poll(() => editor().getByTestId('automation-pill').textContent())
      .toBe('Automatización Activa');
    expect(await ui.field('Nombre del Modelo').inputValue()).toBe('Nueva Plantilla Recurrente');
    expect(await ui.button('Previsualizar').count()).toBe(0);

    await ui.fill('Nombre del Modelo', 'Mantenimiento Mensual');
    await ui.select('Periodicidad', 'Mensual');
    await ui.fill('Próxima Ejecución (Día de generación)', '2026-03-15');
    await expect
      .poll(() => editor().getByTestId('schedule-sentence').textContent())
      .toBe('Generación mensual, el día 15 de cada mes.');
    await ui.select('Periodicidad', 'Anual');
    await expect
      .poll(() => editor().getByTestId('schedule-sentence').textContent())
      .toBe('Generación anual (el 15 de marzo).');
    await ui.select('Periodicidad', 'Mensual');
    await ui.select('Seleccionar Cliente', CLIENT.name);
    await ui.click('Línea Vacía');
    const row = page.getByTestId('line-row').first();
    await row.getByLabel('Descripción').fill('Revisión de equipos');
    await row.getByLabel('Cant.').fill('3');
    await row.getByLabel('Precio').fill('0,1');
    await row.getByLabel('IVA%').fill('21');
    await ui.fill('Notas (Se copiarán al documento)', 'Pago a 30 días');

    expect(await saveModel()).toBe('Plantilla recurrente guardada');
    const stored = await models();
    expect(stored).toHaveLength(1);
    model = stored[0];
    expect(model).toMatchObject({
      name: 'Mantenimiento Mensual',
      frequency: 'monthly',
      nextRun: Date.parse('2026-03-15T00:00:00Z'),
      active: true,
      contactId: CLIENT.id,
      notes: 'Pago a 30 días',
    });
    expect(model.lines.map(({ id: _id, ...rest }) => rest)).toEqual([
      expect.objectContaining({ description: 'Revisión de equipos', quantity: 3, price: 0.1, vatPct: 21 }),
    ]);
    expect(model.lastRun).toBeUndefined();
    expect(model).not.toHaveProperty('baseTotal');

    await expect
      .poll(() => modelRow('Mantenimiento Mensual').innerText())
      .toMatch(/Mantenimiento Mensual\s+Monthly\s+15\/3\/2026\s+Activa/i);
  });

  it('run twice gives two drafts dated today and due in 30 days, the next run left as it was', async () => {
    const firstRun = Date.now();
    const toast = await ui.toastAfter(() =>
      ui.within(modelRow('Mantenimiento Mensual')).click('Ejecutar Ahora'),
    );
    expect(toast).toBe('Generado borrador desde plantilla');
    await expect.poll(async () => (await invoices()).length).toBe(1);
    await expect.poll(async () => (await models())[0].lastRun).toBeGreaterThanOrEqual(firstRun);
    const secondRun = Date.now();
    await ui.within(modelRow('Mantenimiento Mensual')).click('Ejecutar Ahora');
    await expect.poll(async () => (await invoices()).length).toBe(2);
    await expect.poll(async () => (await models())[0].lastRun).toBeGreaterThanOrEqual(secondRun);

    const drafts = await invoices();
    for (const draft of drafts) {
      expect(draft).toMatchObject({
        number: '(Borrador)',
        status: 'draft',
        contactId: CLIENT.id,
        notes: 'Pago a 30 días',
        paidAmount: 0,
        grandTotal: 0.36300000000000004,
      });
      expect(draft.date).toBe(utcDate(draft.createdAt));
      expect(draft.dueDate).toBe(utcDate(draft.createdAt + 30 * DAY_MS));
      expect(draft.lines[0].id).not.toBe(model.lines[0].id);
    }
    expect(drafts[0].id).not.toBe(drafts[1].id);
    const after = (await models())[0];
    expect(after.nextRun).toBe(model.nextRun);
    expect(after.lines).toEqual(model.lines);

    await ui.click('Listado');
    const rows = page.getByTestId('document-row');
    await expect.poll(() => rows.count()).toBe(2);
    expect(await rows.first().innerText()).toMatch(
      /\(Borrador\)[\s\S]*Clínica Dental Sonrisa SL[\s\S]*0\.36 €/,
    );
  });

  it('runs once for a double press while its run is on its way', async () => {
    await openRecurringTab();
    const before = (await invoices()).length;
    // The draft's write waits until both presses are in.
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await onDraftWrites(async (route) => {
      await held;
      await route.fallback();
    });
    try {
      const button = modelRow('Mantenimiento Mensual').getByRole('button', { name: 'Ejecutar Ahora' });
      await button.dblclick();
      await expect.poll(() => button.isDisabled()).toBe(true);
      release();
      await ui.expectToast('Generado borrador desde plantilla');
      await expect.poll(() => button.isDisabled()).toBe(false);
    } finally {
      release();
      await page.unroute('**/ipc');
    }
    expect(await invoices()).toHaveLength(before + 1);
  });

  it('reports a run whose draft cannot be stored, and leaves the model unstamped', async () => {
    const before = await invoices();
    const { lastRun } = (await models())[0];
    await onDraftWrites((route) => route.abort());
    try {
      const toast = await ui.toastAfter(() =>
        ui.within(modelRow('Mantenimiento Mensual')).click('Ejecutar Ahora'),
      );
      expect(toast).toBe('Error al generar borrador');
    } finally {
      await page.unroute('**/ipc');
    }
    expect(await invoices()).toHaveLength(before.length);
    expect((await models())[0].lastRun).toBe(lastRun);
  });

  it('is paused in the editor, and an emptied date neither breaks the editor nor is stored', async () => {
    await ui.within(modelRow('Mantenimiento Mensual')).click('Editar');
    await editor().getByText('Plantilla Recurrente: Factura').waitFor();
    await expect.poll(() => ui.field('Nombre del Modelo').inputValue()).toBe('Mantenimiento Mensual');
    expect(await ui.field('Próxima Ejecución (Día de generación)').inputValue()).toBe('15/03/2026');
    // A stored model is what it is: no switch back to a document.
    expect(await ui.button('Documento').count()).toBe(0);

    await ui.click('Activa');
    await editor().getByText('La generación automática está detenida.').waitFor();
    await expect.poll(() => editor().getByTestId('automation-pill').textContent()).toBe('Pausada');

    await ui.fill('Próxima Ejecución (Día de generación)', '');
    await expect.poll(() => editor().getByTestId('schedule-sentence').count()).toBe(0);
    expect(await saveModel()).toBe('Indica la fecha de la próxima ejecución');
    await ui.fill('Nombre del Modelo', '');
    await ui.fill('Próxima Ejecución (Día de generación)', '2026-04-06');
    expect(await saveModel()).toBe('El nombre del modelo recurrente es obligatorio');
    expect((await models())[0]).toMatchObject({
      name: 'Mantenimiento Mensual',
      active: true,
      nextRun: model.nextRun,
    });

    await ui.fill('Nombre del Modelo', 'Mantenimiento Semanal');
    await ui.select('Periodicidad', 'Semanal');
    await expect
      .poll(() => editor().getByTestId('schedule-sentence').textContent())
      .toBe('Generación semanal, cada lunes.');
    expect(await saveModel()).toBe('Plantilla recurrente guardada');
    const [saved] = await models();
    expect(saved).toMatchObject({
      id: model.id,
      name: 'Mantenimiento Semanal',
      frequency: 'weekly',
      active: false,
      nextRun: Date.parse('2026-04-06T00:00:00Z'),
      createdAt: model.createdAt,
    });
    expect(saved.lastRun).toBeGreaterThan(0);
    await expect
      .poll(() => modelRow('Mantenimiento Semanal').innerText())
      .toMatch(/Weekly\s+6\/4\/2026\s+Pausada/i);
  });
});

describe('a model without a client', () => {
  it('is saved from a new document turned recurring, and generates a draft without client', async () => {
    await ui.click('Listado');
    await ui.click('Nuevo');
    await editor().getByText('Nuevo Factura').waitFor();
    await ui.click('Recurrente');
    await editor().getByText('Plantilla Recurrente: Factura').waitFor();
    await editor().getByText('Cliente (Opcional)').waitFor();
    await editor().getByText('Si no seleccionas cliente, se creará un borrador sin asignar.').waitFor();
    expect(await ui.field('Seleccionar Cliente').inputValue()).toBe('');
    await ui.fill('Nombre del Modelo', 'Cuota sin cliente');
    expect(await saveModel()).toBe('Plantilla recurrente guardada');

    const stored = (await models()).find((m) => m.name === 'Cuota sin cliente')!;
    expect(stored).toMatchObject({ contactId: '', frequency: 'monthly', active: true, lines: [] });

    await openRecurringTab();
    await page.getByPlaceholder('Buscar plantilla...').fill('sin CLIENTE');
    await expect.poll(() => page.getByTestId('recurring-row').count()).toBe(1);
    const before = new Set((await invoices()).map((d) => d.id));
    const toast = await ui.toastAfter(() => ui.within(modelRow('Cuota sin cliente')).click('Ejecutar Ahora'));
    expect(toast).toBe('Generado borrador desde plantilla');
    const created = (await invoices()).filter((d) => !before.has(d.id));
    expect(created).toMatchObject([{ contactId: '', number: '(Borrador)', grandTotal: 0 }]);

    await page.getByPlaceholder('Buscar plantilla...').fill('');
    await ui.click('Listado');
    await expect
      .poll(() => page.getByTestId('document-row').filter({ hasText: 'Sin asignar' }).count())
      .toBe(1);
  });
});

describe('a quote model', () => {
  it('is worded for quotes and stored with the quote models', async () => {
    await ui.open('/quotes');
    await ui.expectHeading('Presupuestos');
    await openRecurringTab();
    await ui.click('Nuevo');
    await editor().getByText('Plantilla Recurrente: Presupuesto').waitFor();
    await editor().getByText('Este modelo generará presupuestos en borrador automáticamente.').waitFor();
    await ui.fill('Nombre del Modelo', 'Revisión trimestral');
    await ui.select('Periodicidad', 'Trimestral');
    await ui.fill('Próxima Ejecución (Día de generación)', '2026-06-30');
    await expect
      .poll(() => editor().getByTestId('schedule-sentence').textContent())
      .toBe('Generación trimestral (día 30).');
    expect(await saveModel()).toBe('Plantilla recurrente guardada');

    const [quoteModel] = await app.api.all<StoredModel>('recurring_quotes');
    expect(quoteModel).toMatchObject({ name: 'Revisión trimestral', frequency: 'quarterly', contactId: '' });
    expect((await models()).map((m) => m.name)).not.toContain('Revisión trimestral');
    await expect.poll(() => modelRow('Revisión trimestral').innerText()).toMatch(/Quarterly\s+30\/6\/2026/);
    await expect.poll(() => page.getByTestId('recurring-row').count()).toBe(1);
  });
});
