// Hands out the official numbers of issued documents from the yearly counters.
//
// A duplicate number in the books is the one fault this must never make, so:
// allocations run one after the other (an overlapping call waits for the one
// before it); a counter that cannot be read (a failed read, or a record without
// a usable sequence) stops the allocation instead of restarting at 1; and a
// number that another document of the kind already bears is skipped. The
// counter only ever grows.
import { countersApi } from '../data/api';
import { documentService } from './documentService';
import { counterKey, formatDocumentNumber } from './numbering';
import type { Counter, DocumentKind } from './types';

let queue: Promise<unknown> = Promise.resolve();

/** The next number of the kind for the current local year, recorded before it is returned. */
export function nextDocumentNumber(kind: DocumentKind): Promise<string> {
  const run = queue.then(() => allocate(kind));
  queue = run.catch(() => undefined);
  return run;
}

/** The last sequence of a stored counter; a record that holds no usable sequence is refused. */
export function storedSequence(record: unknown, key: string): number {
  const value = (record as { value?: unknown } | null)?.value;
  if (typeof value === 'number' && Number.isInteger(value) && value >= 0) return value;
  throw new Error(`Contador ilegible: ${key}`);
}

async function borneNumbers(kind: DocumentKind): Promise<Set<string>> {
  const documents = await documentService(kind).all();
  return new Set(documents.map((d) => String((d as { number?: unknown }).number ?? '')));
}

async function allocate(kind: DocumentKind): Promise<string> {
  const year = new Date().getFullYear();
  const key = counterKey(kind, year);
  const record = await countersApi.read(key);
  const last = record === null || record === undefined ? 0 : storedSequence(record, key);
  const borne = await borneNumbers(kind);
  let sequence = last + 1;
  while (borne.has(formatDocumentNumber(kind, year, sequence))) sequence += 1;
  const counter: Counter = { id: key, key, value: sequence };
  await countersApi.write(counter);
  return formatDocumentNumber(kind, year, sequence);
}
