import { useRef, type RefObject } from 'react';

/**
 * A ref holding the value of the latest render: the wizard's actions are
 * made once (one run per press) and read the state of the moment through it.
 */
export function useLatest<T>(value: T): RefObject<T> {
  const latest = useRef(value);
  latest.current = value;
  return latest;
}
