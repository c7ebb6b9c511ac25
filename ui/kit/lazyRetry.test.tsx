import { render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { lazyWithRetry, loadWithRetry } from './lazyRetry';

const FAILED = new TypeError('Importing a module script failed.');

/** A loader that rejects its first `failures` calls, then answers `value`. */
function loader<T>(failures: number, value: T) {
  const load = vi.fn(async () => {
    if (load.mock.calls.length <= failures) throw FAILED;
    return value;
  });
  return load;
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

describe('loadWithRetry', () => {
  it.each([
    ['loads at once', 0, 1],
    ['loads on its second try after one failure', 1, 2],
  ])('%s', async (_case, failures, calls) => {
    const load = loader(failures, 'módulo');
    await expect(loadWithRetry(load, 0)).resolves.toBe('módulo');
    expect(load).toHaveBeenCalledTimes(calls);
  });

  it('gives up after the second failure, with its error', async () => {
    const load = loader(2, 'módulo');
    await expect(loadWithRetry(load, 0)).rejects.toBe(FAILED);
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('waits before trying again', async () => {
    vi.useFakeTimers();
    try {
      const load = loader(1, 'módulo');
      const loaded = loadWithRetry(load, 300);
      await vi.advanceTimersByTimeAsync(299);
      expect(load).toHaveBeenCalledTimes(1);
      await vi.advanceTimersByTimeAsync(1);
      await expect(loaded).resolves.toBe('módulo');
      expect(load).toHaveBeenCalledTimes(2);
    } finally {
      vi.useRealTimers();
    }
  });
});

it('lazyWithRetry shows the component whose first import failed', async () => {
  const Panel = lazyWithRetry(loader(1, { default: () => <p>Panel cargado</p> }), 0);
  render(
    <Suspense fallback={<p>Cargando</p>}>
      <Panel />
    </Suspense>,
  );
  expect(await screen.findByText('Panel cargado')).toBeTruthy();
});
