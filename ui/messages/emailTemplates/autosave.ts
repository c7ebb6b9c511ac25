// Saving by itself after a pause in editing. Saves run one after the other,
// so a slow earlier save can never land after (and undo) a later one; while
// one runs, only the newest waiting value is kept. Closing flushes the
// waiting value instead of dropping the last change.

export interface Autosave<T> {
  /** The working copy changed: save `value` once `delayMs` pass without another change. */
  change(value: T): void;
  /** Start the waiting save now, if any, and resolve once every started save has finished. */
  flush(): Promise<void>;
  /** Drop the waiting save, if any; saves already started still finish. */
  cancel(): void;
}

export interface AutosaveOptions<T> {
  delayMs: number;
  save: (value: T) => Promise<unknown>;
  /** True from a change until its pause has passed (the "Guardando..." state). */
  onWaitingChange?: (waiting: boolean) => void;
}

export function createAutosave<T>({ delayMs, save, onWaitingChange }: AutosaveOptions<T>): Autosave<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let waiting: { value: T } | undefined;
  let queued: { value: T } | undefined;
  let running: Promise<void> | undefined;

  async function drain(): Promise<void> {
    while (queued) {
      const { value } = queued;
      queued = undefined;
      try {
        await save(value);
      } catch {
        // The caller reports its own failures; the next save still runs.
      }
    }
    running = undefined;
  }

  function start(): void {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
    if (!waiting) return;
    queued = waiting;
    waiting = undefined;
    onWaitingChange?.(false);
    if (!running) running = drain();
  }

  return {
    change(value) {
      if (timer !== undefined) clearTimeout(timer);
      if (!waiting) onWaitingChange?.(true);
      waiting = { value };
      timer = setTimeout(start, delayMs);
    },
    async flush() {
      start();
      while (running) await running;
    },
    cancel() {
      if (timer !== undefined) clearTimeout(timer);
      timer = undefined;
      if (waiting) onWaitingChange?.(false);
      waiting = undefined;
    },
  };
}
