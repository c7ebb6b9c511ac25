import { act, fireEvent, render, screen } from '@testing-library/react';
import { setDbReady } from '../data/dbState';
import RootGate from './RootGate';

const setupBehaviour = vi.hoisted(() => ({ mode: 'plain' as 'plain' | 'throws' | 'recovers' }));
const splash = vi.hoisted(() => ({ drawn: 0 }));

vi.mock('./App', () => ({ default: () => <p>aplicación</p> }));
vi.mock('./BootSplash', () => ({
  default: () => {
    splash.drawn++;
    return <p>Iniciando Brenvaldo…</p>;
  },
}));
vi.mock('./setup/DataFolderSetup', () => ({
  default: ({ onReady, onRecovered }: { onReady: () => void; onRecovered?: () => void }) => {
    if (setupBehaviour.mode === 'throws') throw new Error('pantalla de inicio rota');
    return (
      <div>
        <p>configuración</p>
        <button onClick={() => (setupBehaviour.mode === 'recovers' && onRecovered?.(), setDbReady(true))}>
          abrir
        </button>
        <button onClick={onReady}>seguir</button>
      </div>
    );
  },
}));

beforeEach(() => {
  setDbReady(false);
  setupBehaviour.mode = 'plain';
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'group').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('RootGate', () => {
  it('shows the set-up screen until the database is ready, then the application', async () => {
    render(<RootGate />);
    fireEvent.click(await screen.findByText('abrir'));
    expect(await screen.findByText('aplicación')).toBeTruthy();
    expect(screen.queryByText('configuración')).toBeNull();
  });

  it('draws the set-up screen at once, without the boot splash, once its module has arrived', async () => {
    vi.resetModules();
    const { default: FreshGate } = await import('./RootGate');
    await import('./setup/DataFolderSetup');
    await new Promise((r) => setTimeout(r, 0));
    splash.drawn = 0;
    render(<FreshGate />);
    expect(screen.getByText('configuración')).toBeTruthy();
    expect(splash.drawn).toBe(0);
  });

  it('keeps the set-up screen after a recovery until the user goes on', async () => {
    setupBehaviour.mode = 'recovers';
    render(<RootGate />);
    fireEvent.click(await screen.findByText('abrir'));
    expect(screen.getByText('configuración')).toBeTruthy();
    act(() => fireEvent.click(screen.getByText('seguir')));
    expect(await screen.findByText('aplicación')).toBeTruthy();
  });

  it('shows the error card, not a blank window, when the set-up screen fails to draw', async () => {
    setupBehaviour.mode = 'throws';
    render(<RootGate />);
    expect(await screen.findByText('Ha ocurrido un error inesperado')).toBeTruthy();
    expect(screen.getByText('pantalla de inicio rota')).toBeTruthy();
  });
});
