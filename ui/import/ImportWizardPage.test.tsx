// The wizard when the store fails: a snapshot that cannot be read stops the
// restore before any write, a refused restore changes nothing and stays on
// its step, an undo that fails keeps the snapshot for another try, and a
// restore left running while the screen is left still ends at "Deshacer".
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { subscribeToasts, type ToastEvent } from '../kit';
import ImportWizardPage from './ImportWizardPage';
import { fullBackup, jsonFile } from './testing/fixtures';
import { memoryStore, type MemoryStore } from './testing/memoryStore';
import { endImportSession } from './importSession';
import { discardUndoSnapshot } from './undoSnapshot';

let store: MemoryStore;
vi.mock('./dataAccess', () => ({ backupStore: () => store, stagedImport: () => ({}) }));

let toasts: string[];
let unsubscribe: () => void;
beforeEach(() => {
  store = memoryStore();
  store.seed('contacts', [{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
  toasts = [];
  unsubscribe = subscribeToasts((t: ToastEvent) => toasts.push(t.message));
});
afterEach(async () => {
  unsubscribe();
  await discardUndoSnapshot(store);
  endImportSession();
});

async function reachRestore() {
  const { container } = render(
    <MemoryRouter>
      <ImportWizardPage />
    </MemoryRouter>,
  );
  const input = container.querySelector('input[type=file]') as HTMLInputElement;
  fireEvent.change(input, { target: { files: [jsonFile('copia.json', fullBackup())] } });
  fireEvent.click(await screen.findByRole('button', { name: /Analizar Archivo/ }));
  await screen.findByRole('heading', { name: 'Resumen de Backup' });
}

const press = async (name: RegExp) => {
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name }));
  });
};

it('a snapshot that cannot be read stops the restore before anything is deleted', async () => {
  await reachRestore();
  store.failingReads.add('payments');
  await press(/Iniciar Restauración/);
  await waitFor(() => expect(toasts).toContain('Error: database is locked'));
  expect(store.log.some((l) => /^(put|delete)/.test(l))).toBe(false);
  expect(screen.queryByRole('button', { name: /Deshacer/ })).toBeNull();
});

it('a refused restore changes nothing, stays on its step and offers no "Deshacer"', async () => {
  await reachRestore();
  const before = store.list('contacts');
  store.refusedBatches = 1;
  await press(/Iniciar Restauración/);
  await waitFor(() => expect(toasts).toContain('Error: disk I/O error'));
  expect(store.list('contacts')).toEqual(before);
  expect(screen.getByRole('heading', { name: 'Resumen de Backup' })).toBeTruthy();
  expect(screen.queryByRole('button', { name: /Deshacer/ })).toBeNull();
});

it('a refused restore leaves no undo: a client made afterwards is not offered as its "Deshacer"', async () => {
  await reachRestore();
  store.refusedBatches = 1;
  await press(/Iniciar Restauración/);
  await waitFor(() => expect(toasts).toContain('Error: disk I/O error'));
  await waitFor(async () => expect(await store.undo.changes()).toBeNull());

  store.seed('contacts', [{ id: 'nuevo', name: 'Hecho en Clientes' }]);
  cleanup();
  render(
    <MemoryRouter>
      <ImportWizardPage />
    </MemoryRouter>,
  );
  await screen.findByRole('button', { name: /Analizar Archivo/ });
  // The check for a held undo has had its answer.
  await act(async () => {});
  expect(screen.queryByRole('heading', { name: 'Importación Completada' })).toBeNull();
  expect(store.list('contacts').map((c) => c.id)).toContain('nuevo');
});

it('a completed restore keeps its undo when the screen is shown again', async () => {
  await reachRestore();
  await press(/Iniciar Restauración/);
  await screen.findByRole('heading', { name: 'Importación Completada' });
  endImportSession(); // as after a reload of the page: only the held undo remains
  cleanup();
  render(
    <MemoryRouter>
      <ImportWizardPage />
    </MemoryRouter>,
  );
  await screen.findByRole('heading', { name: 'Importación Completada' });
  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Cambios revertidos.'));
  expect(store.list('contacts')).toEqual([{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
});

it('an undo that fails keeps the snapshot, and pressing again finishes it', async () => {
  await reachRestore();
  await press(/Iniciar Restauración/);
  await screen.findByRole('heading', { name: 'Importación Completada' });
  expect(toasts).toContain('Importación completada.');

  store.refusedBatches = 1;
  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Error: disk I/O error'));
  expect(screen.getByRole('heading', { name: 'Importación Completada' })).toBeTruthy();

  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Cambios revertidos.'));
  expect(store.list('contacts')).toEqual([{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
});

it('a restore left running when the screen is left ends at "Deshacer" on the way back', async () => {
  // The restore's batch waits until the test lets it through.
  let release!: () => void;
  const applying = store.apply.bind(store);
  store.apply = (changes) =>
    new Promise<void>((done) => {
      release = done;
    }).then(() => {
      store.apply = applying;
      return applying(changes);
    });
  let go!: (path: string) => void;
  function Leave() {
    go = useNavigate();
    return null;
  }
  const { container } = render(
    <MemoryRouter initialEntries={['/import']}>
      <Leave />
      <Routes>
        <Route path="/import" element={<ImportWizardPage />} />
        <Route path="/contacts" element={<h1>Contactos</h1>} />
      </Routes>
    </MemoryRouter>,
  );
  const input = container.querySelector('input[type=file]') as HTMLInputElement;
  fireEvent.change(input, { target: { files: [jsonFile('copia.json', fullBackup())] } });
  fireEvent.click(await screen.findByRole('button', { name: /Analizar Archivo/ }));
  await screen.findByRole('heading', { name: 'Resumen de Backup' });
  await press(/Iniciar Restauración/);
  await waitFor(() => expect(release).toBeDefined());

  act(() => go('/contacts'));
  await screen.findByRole('heading', { name: 'Contactos' });
  act(() => go('/import'));
  await screen.findByText('Importando...');

  await act(async () => release());
  await screen.findByRole('heading', { name: 'Importación Completada' });
  expect(store.list('contacts').map((c) => c.id)).not.toContain('keep');
  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Cambios revertidos.'));
  expect(store.list('contacts')).toEqual([{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
});
