// The templates page against the real host: what its actions store, and what
// it reports when the host refuses a write (the bridge refuses chosen calls).
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useTestHost } from '../data/testing/devHost';
import { installBridge, type StandInBridge } from '../data/testing/standInBridge';
import { subscribeToasts, type ToastEvent } from '../kit';
import { template } from './testing/fixtures';
import TemplatesPage from './TemplatesPage';
import type { DocumentTemplate } from './types';

/** Waits on the host's answers, which a busy machine slows down. */
const eventually = (check: () => unknown) => waitFor(check, { timeout: 10_000 });

const host = useTestHost();
let bridge: StandInBridge | undefined;
let toasts: ToastEvent[] = [];
let unsubscribe: () => void;
/** Refuses the bridge calls for which it answers true, as a host error would. */
let refuse: (cmd: string, args: Record<string, unknown>) => boolean = () => false;

beforeAll(async () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  const realBridge = window.__BRENVALDO_BRIDGE__!;
  bridge = installBridge((cmd, args) =>
    refuse(cmd, args) ? Promise.reject('disk I/O error') : realBridge.invoke(cmd, args),
  );
}, 60_000);
afterAll(() => bridge?.remove());
beforeEach(async () => {
  refuse = () => false;
  for (const t of await host.api.all('templates')) await host.api.delete('templates', t.id);
  toasts = [];
  unsubscribe = subscribeToasts((t) => toasts.push(t));
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  unsubscribe();
  cleanup();
});

function stored(id: string, type: string, name: string, isDefault = false): DocumentTemplate {
  return template({ id, type, name, isDefault, tags: ['sobria'] });
}

const storedTemplates = async () =>
  Object.fromEntries(
    (await host.api.all<DocumentTemplate>('templates')).map((t) => [t.name, [t.type, t.isDefault]]),
  );
const messages = () => toasts.map((t) => [t.message, t.type]);
const card = (name: string) =>
  screen.getAllByTestId('template-card').find((c) => c.querySelector('h3')!.textContent === name)!;
const cardNames = () =>
  screen.queryAllByTestId('template-card').map((c) => c.querySelector('h3')!.textContent);

async function showPage(...seeded: DocumentTemplate[]) {
  for (const t of seeded) await host.api.put('templates', t as never);
  render(<TemplatesPage />);
  await screen.findByRole('heading', { name: 'Plantillas de Documentos' });
  if (seeded.some((t) => t.type === 'invoice'))
    await eventually(() => expect(cardNames().length).toBeGreaterThan(0));
}

describe('the list', () => {
  it('shows only the tile "Crear Nueva Plantilla" on both tabs when there are no templates', async () => {
    await showPage();
    for (const tab of ['Facturas', 'Presupuestos']) {
      fireEvent.click(screen.getByRole('tab', { name: tab }));
      expect(cardNames()).toEqual([]);
      expect(screen.getByText('Crear Nueva Plantilla')).toBeTruthy();
    }
  });

  it('lists the templates of the chosen kind, the default one with its badge and no "Hacer Default"', async () => {
    await showPage(
      stored('a', 'invoice', 'Clásica', true),
      stored('b', 'invoice', 'Moderna'),
      stored('c', 'quote', 'Oferta'),
    );
    expect(cardNames().sort()).toEqual(['Clásica', 'Moderna']);
    expect(within(card('Clásica')).getByText('PREDETERMINADA')).toBeTruthy();
    expect(within(card('Clásica')).queryByText('Hacer Default')).toBeNull();
    expect(within(card('Moderna')).queryByText('PREDETERMINADA')).toBeNull();
    expect(within(card('Moderna')).getByText('sobria')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Presupuestos' }));
    expect(cardNames()).toEqual(['Oferta']);
  });
});

describe('saving from the editor', () => {
  const ticked = () => screen.getByLabelText('Predeterminada') as HTMLInputElement;
  const save = () => act(async () => fireEvent.click(screen.getByText('Guardar')));

  it('retries a failed default change on the template it already added, not on a second copy', async () => {
    await showPage(stored('a', 'invoice', 'Clásica', true));
    fireEvent.click(screen.getByText('Nueva Plantilla'));
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Nueva' } });
    fireEvent.click(ticked());
    let puts = 0;
    // The add goes through; the default change that follows is refused.
    refuse = (cmd, args) => cmd === 'db_put' && args.table === 'templates' && ++puts > 1;
    await save();
    await eventually(() =>
      expect(messages()).toEqual([
        ['Plantilla creada', 'success'],
        ['Error al guardar plantilla', 'error'],
      ]),
    );
    expect(screen.getByRole('dialog')).toBeTruthy();
    expect((screen.getByLabelText('Nombre') as HTMLInputElement).value).toBe('Nueva');

    refuse = () => false;
    await save();
    await eventually(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(messages().at(-1)).toEqual(['Plantilla actualizada', 'success']);
    expect(await storedTemplates()).toEqual({ Clásica: ['invoice', false], Nueva: ['invoice', true] });
  });

  it('keeps the editor open with the work when the update finds the template deleted', async () => {
    await showPage(stored('a', 'invoice', 'Clásica'));
    fireEvent.click(within(card('Clásica')).getByLabelText('Editar Diseño'));
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Renombrada' } });
    await host.api.delete('templates', 'a');
    await save();
    await eventually(() => expect(messages()).toEqual([['Error al guardar plantilla', 'error']]));
    expect((screen.getByLabelText('Nombre') as HTMLInputElement).value).toBe('Renombrada');
  });

  it('leaves the kind without default when the default is unticked, and keeps a quote a quote', async () => {
    await showPage(stored('a', 'invoice', 'Clásica'), stored('q', 'quote', 'Oferta', true));
    fireEvent.click(screen.getByRole('tab', { name: 'Presupuestos' }));
    fireEvent.click(within(card('Oferta')).getByLabelText('Editar Diseño'));
    expect(screen.getByRole('dialog', { name: 'Editor de Plantilla: Presupuesto' })).toBeTruthy();
    fireEvent.click(ticked());
    await save();
    await eventually(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(await storedTemplates()).toEqual({ Clásica: ['invoice', false], Oferta: ['quote', false] });
  });
});

describe('card actions that the host refuses', () => {
  it.each([
    ['duplicating', 'Duplicar', 'Error al duplicar plantilla'],
    ['deleting', 'Eliminar', 'Error al eliminar plantilla'],
    ['making it the default', 'Hacer Default', 'Error al establecer la plantilla predeterminada'],
  ])('%s shows an error and changes nothing', async (_, action, message) => {
    await showPage(stored('a', 'invoice', 'Clásica', true), stored('b', 'invoice', 'Moderna'));
    refuse = (cmd) => cmd === 'db_put' || cmd === 'db_delete';
    const button =
      within(card('Moderna')).queryByLabelText(action) ?? within(card('Moderna')).getByText(action);
    await act(async () => fireEvent.click(button));
    await eventually(() => expect(messages()).toEqual([[message, 'error']]));
    expect(await storedTemplates()).toEqual({ Clásica: ['invoice', true], Moderna: ['invoice', false] });
  });

  it('changes nothing when the delete is not confirmed', async () => {
    await showPage(stored('a', 'invoice', 'Clásica'));
    vi.mocked(window.confirm).mockReturnValue(false);
    await act(async () => fireEvent.click(within(card('Clásica')).getByLabelText('Eliminar')));
    expect(window.confirm).toHaveBeenCalledWith('¿Eliminar esta plantilla?');
    expect(await storedTemplates()).toEqual({ Clásica: ['invoice', false] });
    expect(messages()).toEqual([]);
  });
});
