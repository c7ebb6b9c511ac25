import { boot, startBoot, ADAPTER_TIMEOUT_MS } from './boot';
import { initAdapter } from '../data/registry';

vi.mock('../data/registry', () => ({ initAdapter: vi.fn(), getSqliteAdapter: () => null }));
vi.mock('./RootGate', () => ({ default: () => 'gate drawn' }));

const initAdapterMock = vi.mocked(initAdapter);

function cardText(): string {
  return document.body.textContent ?? '';
}

beforeEach(() => {
  document.body.innerHTML = '<div id="root"></div>';
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('boot', () => {
  it('logs the boot line with an id and the version', async () => {
    initAdapterMock.mockResolvedValue({} as never);
    await boot();
    expect(console.log).toHaveBeenCalledWith(
      expect.stringMatching(/^\[Brenvaldo\] 🚀 Boot init — ID:[0-9a-z]+ — v2\.0\.0$/),
    );
  });

  it('gives up after ten seconds and never mounts when the adapter arrives later', async () => {
    vi.useFakeTimers();
    let arrive: (v: never) => void = () => {};
    initAdapterMock.mockReturnValue(new Promise((r) => (arrive = r)));
    const booting = boot();
    await vi.advanceTimersByTimeAsync(ADAPTER_TIMEOUT_MS);
    await booting;
    expect(cardText()).toContain('Brenvaldo no pudo iniciarse');
    expect(cardText()).toContain('Error al inicializar el adaptador de datos: initAdapter timeout (10s)');
    arrive({} as never);
    await vi.advanceTimersByTimeAsync(100);
    expect(cardText()).not.toContain('gate drawn');
  });

  it('shows the adapter failure text as text, not markup', async () => {
    initAdapterMock.mockRejectedValue(new Error('<img src=x onerror=alert(1)>'));
    await boot();
    expect(document.querySelector('img')).toBeNull();
    expect(cardText()).toContain('Error al inicializar el adaptador de datos: <img src=x onerror=alert(1)>');
    expect(cardText()).toContain('v2.0.0');
  });

  // What escapes the boot: a host refusal arrives as its text alone.
  it.each<[string, unknown, string]>([
    ['a refusal text', 'DB not initialized', 'DB not initialized'],
    ['an error', new Error('sin memoria'), 'sin memoria'],
    ['nothing said', undefined, 'Error desconocido en el arranque.'],
  ])('shows %s that escapes the boot on the card', async (_name, thrown, shown) => {
    vi.mocked(console.log).mockImplementationOnce(() => {
      throw thrown;
    });
    await startBoot();
    expect(cardText()).toContain(shown);
  });

  it('fills the body when there is no root element', async () => {
    document.body.innerHTML = '<p>old</p>';
    initAdapterMock.mockResolvedValue({} as never);
    await boot();
    expect(cardText()).toContain('Elemento #root no encontrado en el DOM.');
    expect(cardText()).not.toContain('old');
  });

  it('offers "Reintentar", which reloads the page', async () => {
    initAdapterMock.mockRejectedValue('boom');
    const reload = vi.fn();
    vi.stubGlobal('location', { ...window.location, reload });
    await boot();
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent === 'Reintentar')!;
    button.click();
    expect(reload).toHaveBeenCalled();
    vi.unstubAllGlobals();
  });
});
