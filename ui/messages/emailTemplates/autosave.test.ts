import { createAutosave } from './autosave';

/** A save whose completion the test controls. */
function controlledSaves() {
  const started: string[] = [];
  const finish: (() => void)[] = [];
  const stored: string[] = [];
  const save = (value: string) =>
    new Promise<void>((resolve) => {
      started.push(value);
      finish.push(() => {
        stored.push(value);
        resolve();
      });
    });
  return { started, finish, stored, save };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('createAutosave', () => {
  it('saves once, the last value, 800 ms after the last of quick changes', async () => {
    const saves: string[] = [];
    const autosave = createAutosave({ delayMs: 800, save: async (v: string) => void saves.push(v) });
    autosave.change('a');
    await vi.advanceTimersByTimeAsync(500);
    autosave.change('ab');
    await vi.advanceTimersByTimeAsync(799);
    expect(saves).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves).toEqual(['ab']);
  });

  it('runs overlapping saves one after the other, so the later value is stored last', async () => {
    const { started, finish, stored, save } = controlledSaves();
    const autosave = createAutosave({ delayMs: 800, save });
    autosave.change('first');
    await vi.advanceTimersByTimeAsync(800);
    autosave.change('second');
    await vi.advanceTimersByTimeAsync(800);
    expect(started).toEqual(['first']);
    finish[0]();
    await vi.advanceTimersByTimeAsync(0);
    expect(started).toEqual(['first', 'second']);
    finish[1]();
    await vi.advanceTimersByTimeAsync(0);
    expect(stored).toEqual(['first', 'second']);
  });

  it('keeps only the newest value while a save runs', async () => {
    const { started, finish, save } = controlledSaves();
    const autosave = createAutosave({ delayMs: 800, save });
    autosave.change('1');
    await vi.advanceTimersByTimeAsync(800);
    for (const v of ['2', '3']) {
      autosave.change(v);
      await vi.advanceTimersByTimeAsync(800);
    }
    finish[0]();
    await vi.advanceTimersByTimeAsync(0);
    expect(started).toEqual(['1', '3']);
  });

  it('flushes a waiting change at once and waits for it to be stored', async () => {
    const { finish, stored, save } = controlledSaves();
    const autosave = createAutosave({ delayMs: 800, save });
    autosave.change('last');
    const flushed = autosave.flush();
    let done = false;
    void flushed.then(() => (done = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(done).toBe(false);
    finish[0]();
    await flushed;
    expect(stored).toEqual(['last']);
    await vi.advanceTimersByTimeAsync(2000);
    expect(stored).toEqual(['last']);
  });

  it('goes on saving after a failed save', async () => {
    const saves: string[] = [];
    const autosave = createAutosave({
      delayMs: 800,
      save: async (v: string) => {
        saves.push(v);
        if (v === 'bad') throw new Error('disk full');
      },
    });
    autosave.change('bad');
    await vi.advanceTimersByTimeAsync(800);
    autosave.change('good');
    await vi.advanceTimersByTimeAsync(800);
    expect(saves).toEqual(['bad', 'good']);
  });

  it('reports waiting from the first change until its pause has passed', async () => {
    const states: boolean[] = [];
    const autosave = createAutosave({
      delayMs: 800,
      save: async () => {},
      onWaitingChange: (w) => states.push(w),
    });
    autosave.change('a');
    autosave.change('b');
    await vi.advanceTimersByTimeAsync(800);
    expect(states).toEqual([true, false]);
  });

  it('drops a waiting change on cancel, and saves later changes as before', async () => {
    const saves: string[] = [];
    const autosave = createAutosave({ delayMs: 800, save: async (v: string) => void saves.push(v) });
    autosave.change('dropped');
    autosave.cancel();
    await vi.advanceTimersByTimeAsync(2000);
    autosave.change('kept');
    await vi.advanceTimersByTimeAsync(800);
    expect(saves).toEqual(['kept']);
  });

  it('does nothing on flush when no change waits', async () => {
    const save = vi.fn(async () => {});
    await createAutosave({ delayMs: 800, save }).flush();
    expect(save).not.toHaveBeenCalled();
  });
});
