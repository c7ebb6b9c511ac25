// The official number of an issued document: letter, year, "-", sequence.
import type { DocumentKind } from './types';

export function numberLetter(kind: DocumentKind): string {
  return kind === 'invoice' ? 'F' : 'P';
}

/** F2026-001, P2026-042, F2026-1000. */
export function formatDocumentNumber(kind: DocumentKind, year: number, sequence: number): string {
  return `${numberLetter(kind)}${String(year).padStart(4, '0')}-${String(sequence).padStart(3, '0')}`;
}

/** The key (and id) of the counter record of a kind and year: invoice-2026. */
export function counterKey(kind: DocumentKind, year: number): string {
  return `${kind}-${year}`;
}
