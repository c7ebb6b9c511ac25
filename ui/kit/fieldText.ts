// What a record field shows on screen.

/** The text a field of a stored record shows: records from an import may lack it or hold a non-text. */
export function text(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return '';
}
