import { useEffect, useMemo, useRef, useState } from 'react';
import { createAutosave } from './autosave';

/**
 * Saves `value` `delayMs` after it last changed (and once after mounting),
 * one save at a time; unmounting saves a change still waiting. Answers
 * whether a save is waiting.
 */
export function useAutosave<T>(value: T, delayMs: number, save: (value: T) => Promise<unknown>): boolean {
  const [waiting, setWaiting] = useState(false);
  const saveRef = useRef(save);
  saveRef.current = save;
  const autosave = useMemo(
    () => createAutosave<T>({ delayMs, save: (v) => saveRef.current(v), onWaitingChange: setWaiting }),
    [delayMs],
  );
  useEffect(() => autosave.change(value), [autosave, value]);
  useEffect(() => () => void autosave.flush(), [autosave]);
  return waiting;
}
