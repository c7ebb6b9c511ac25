// Hands out the official numbers of issued documents from the yearly counters.
//
// A duplicate number in the books is the one fault this must never make, so
// the host allocates each sequence in one transaction: it reads the counter,
// moves it on past every number a stored document of the kind already bears
// for the year, and writes it back. Pages or windows issuing at the same
// moment therefore never get the same number. The counter only ever grows;
// a failed allocation rejects with the host's text and hands out nothing.
import { countersApi } from '../data/api';
import { formatDocumentNumber } from './numbering';
import type { DocumentKind } from './types';

// One page's allocations reach the host in the order they were asked for,
// so their numbers follow that order too.
let queue: Promise<unknown> = Promise.resolve();

/** The next number of the kind for the current local year, recorded before it is returned. */
export function nextDocumentNumber(kind: DocumentKind): Promise<string> {
  const run = queue.then(() => allocate(kind));
  queue = run.catch(() => undefined);
  return run;
}

async function allocate(kind: DocumentKind): Promise<string> {
  // The year of the page's own clock: the local year the user lives in.
  const year = new Date().getFullYear();
  const sequence = await countersApi.next(kind, year);
  return formatDocumentNumber(kind, year, sequence);
}
