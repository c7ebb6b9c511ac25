// Runs one editor action at a time: a second press while one still runs is
// ignored, and the buttons can show the running action.
import { useCallback, useRef, useState } from 'react';

export function useBusyAction() {
  const running = useRef(false);
  const [busy, setBusy] = useState<string | null>(null);

  const run = useCallback(async (name: string, action: () => Promise<void> | void) => {
    if (running.current) return;
    running.current = true;
    setBusy(name);
    try {
      await action();
    } finally {
      running.current = false;
      setBusy(null);
    }
  }, []);

  return { busy, run };
}
