import { useEffect, useMemo, useRef, useState } from 'react';
import { createAutosave } from './autosave';

/**
 * Saves `value` `delayMs` after it last changed (and once after mounting
 * when `saveOnOpen`), one save at a time. Unmounting saves a change still
 * waiting, so the last edit is never lost; when nothing was edited there is
 * nothing to save. Answers whether a save is waiting.
 */
export function useAutosave<T>(
  value: T,
  delayMs: number,
  save: (value: T) => Promise<unknown>,
  saveOnOpen = true,
): boolean {
  const [waiting, setWaiting] = useState(false);
  const saveRef = useRef(save);
  saveRef.current = save;
  const autosave = useMemo(
    () => createAutosave<T>({ delayMs, save: (v) => saveRef.current(v), onWaitingChange: setWaiting }),
    [delayMs],
  );
  const opened = useRef(value);
  const latest = useRef(value);
  latest.current = value;
  const savesOnOpen = useRef(saveOnOpen).current;
  useEffect(() => {
    if (value !== opened.current || savesOnOpen) autosave.change(value);
  }, [autosave, value]);
  useEffect(
    () => () => {
      if (latest.current === opened.current) autosave.cancel();
      else void autosave.flush();
    },
    [autosave],
  );
  return waiting;
}
