// The wizard when the store fails: a snapshot that cannot be read stops the
// restore before any write, a restore that fails part-way still offers
// "Deshacer", and an undo that fails keeps the snapshot for another try.
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { subscribeToasts, type ToastEvent } from '../kit';
import ImportWizardPage from './ImportWizardPage';
import { fullBackup, jsonFile } from './testing/fixtures';
import { memoryStore, type MemoryStore } from './testing/memoryStore';
import { discardUndoSnapshot } from './undoSnapshot';

let store: MemoryStore;
vi.mock('./dataAccess', () => ({ backupStore: () => store, importServices: () => ({}) }));

let toasts: string[];
let unsubscribe: () => void;
beforeEach(() => {
  store = memoryStore();
  store.seed('contacts', [{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
  toasts = [];
  unsubscribe = subscribeToasts((t: ToastEvent) => toasts.push(t.message));
});
afterEach(() => {
  unsubscribe();
  discardUndoSnapshot();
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

it('a restore that fails part-way offers "Deshacer", which puts back what was there', async () => {
  await reachRestore();
  store.putsBeforeFailure = 3;
  await press(/Iniciar Restauración/);
  await waitFor(() => expect(toasts).toContain('Error: disk I/O error'));
  expect(store.list('contacts')).not.toEqual([{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);

  store.putsBeforeFailure = Infinity;
  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Cambios revertidos.'));
  expect(store.list('contacts')).toEqual([{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
});

it('an undo that fails keeps the snapshot, and pressing again finishes it', async () => {
  await reachRestore();
  await press(/Iniciar Restauración/);
  await screen.findByRole('heading', { name: 'Importación Completada' });
  expect(toasts).toContain('Importación completada.');

  store.putsBeforeFailure = 0;
  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Error: disk I/O error'));
  expect(screen.getByRole('heading', { name: 'Importación Completada' })).toBeTruthy();

  store.putsBeforeFailure = Infinity;
  await press(/Deshacer/);
  await waitFor(() => expect(toasts).toContain('Cambios revertidos.'));
  expect(store.list('contacts')).toEqual([{ id: 'keep', name: 'Antes', createdAt: 1, updatedAt: 2 }]);
});
