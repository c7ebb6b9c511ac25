import { act, render } from '@testing-library/react';
import type { DataAdapter } from './types';

// Each case loads the module afresh: its flag is read from the window once, at load.
async function freshDbState(windowFlag?: unknown) {
  vi.resetModules();
  if (windowFlag === undefined) delete window.__BRENVALDO_DB_READY__;
  else (window as unknown as Record<string, unknown>).__BRENVALDO_DB_READY__ = windowFlag;
  return import('./dbState');
}

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('database-ready flag', () => {
  it.each([
    ['unset', undefined, false],
    ['true', true, true],
    ['the text "true"', 'true', false],
    ['1', 1, false],
  ])('starts from the window property when it is %s', async (_name, flag, expected) => {
    const { isDbReady } = await freshDbState(flag);
    expect(isDbReady()).toBe(expected);
  });

  it('writes the window property and runs each listener once, in order, when it becomes ready', async () => {
    const { setDbReady, onDbReady, isDbReady } = await freshDbState();
    const calls: string[] = [];
    const first = () => calls.push('first');
    onDbReady(first);
    onDbReady(first);
    onDbReady(() => calls.push('second'));
    setDbReady(true);
    setDbReady(true);
    expect(calls).toEqual(['first', 'second']);
    expect(isDbReady()).toBe(true);
    expect(window.__BRENVALDO_DB_READY__).toBe(true);
  });

  it('logs a listener that throws and still runs the others', async () => {
    const { setDbReady, onDbReady, isDbReady } = await freshDbState();
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const later = vi.fn();
    const thrown = new Error('boom');
    onDbReady(() => {
      throw thrown;
    });
    onDbReady(later);
    setDbReady(true);
    expect(error).toHaveBeenCalledWith('[db-state] listener error:', thrown);
    expect(later).toHaveBeenCalledTimes(1);
    expect(isDbReady()).toBe(true);
  });

  it('drops a listener cancelled before readiness', async () => {
    const { setDbReady, onDbReady } = await freshDbState();
    const callback = vi.fn();
    const cancel = onDbReady(callback);
    cancel();
    setDbReady(true);
    expect(callback).not.toHaveBeenCalled();
  });

  it('runs a callback registered after readiness on the next animation frame, unless cancelled', async () => {
    const { onDbReady } = await freshDbState(true);
    const frames: FrameRequestCallback[] = [];
    vi.spyOn(window, 'requestAnimationFrame').mockImplementation((cb) => frames.push(cb));
    vi.spyOn(window, 'cancelAnimationFrame').mockImplementation((id) => {
      frames[id - 1] = () => {};
    });
    const kept = vi.fn();
    const cancelled = vi.fn();
    onDbReady(kept);
    const cancel = onDbReady(cancelled);
    expect(kept).not.toHaveBeenCalled();
    cancel();
    frames.forEach((frame) => frame(0));
    expect(kept).toHaveBeenCalledTimes(1);
    expect(cancelled).not.toHaveBeenCalled();
  });
});

describe('useDbReady', () => {
  it('gives false until the flag becomes true, then redraws with true', async () => {
    const { setDbReady, useDbReady } = await freshDbState();
    function Gate() {
      return <p>{useDbReady() ? 'ready' : 'waiting'}</p>;
    }
    const view = render(<Gate />);
    expect(view.container.textContent).toBe('waiting');
    act(() => setDbReady(true));
    expect(view.container.textContent).toBe('ready');
    view.unmount();
  });

  it('gives true at once when the flag already is', async () => {
    const { useDbReady } = await freshDbState(true);
    function Gate() {
      return <p>{useDbReady() ? 'ready' : 'waiting'}</p>;
    }
    const view = render(<Gate />);
    expect(view.container.textContent).toBe('ready');
    view.unmount();
  });
});

describe('marking the database ready', () => {
  /** An adapter that records its marks; the data layer only reads isReady and calls markReady. */
  function markedAdapter(ready = false) {
    const adapter = {
      ready,
      isReady: () => adapter.ready,
      markReady: vi.fn(() => void (adapter.ready = true)),
    };
    return adapter as typeof adapter & DataAdapter;
  }

  it('marks the adapter before the flag, so the page finds it usable; the step in between runs once', async () => {
    const { markDatabaseReady, onDbReady } = await freshDbState();
    const adapter = markedAdapter();
    const seen: string[] = [];
    onDbReady(() => seen.push(`page ready, adapter ${adapter.isReady()}`));
    markDatabaseReady(adapter, () => seen.push(`before the flag, adapter ${adapter.isReady()}`));
    expect(seen).toEqual(['before the flag, adapter true', 'page ready, adapter true']);
    expect(window.__BRENVALDO_DB_READY__).toBe(true);
  });

  it.each([
    ['a page not yet ready leaves a new adapter unmarked', undefined, false, 0],
    ['a page already ready marks a new adapter', true, false, 1],
    ['an adapter already marked is not marked again', true, true, 0],
  ])('%s', async (_case, windowFlag, adapterReady, marks) => {
    const { adoptReadiness } = await freshDbState(windowFlag);
    const adapter = markedAdapter(adapterReady);
    adoptReadiness(adapter);
    expect(adapter.markReady).toHaveBeenCalledTimes(marks);
  });
});
