// The text of a failure for a toast or a report: an Error's message, or the
// host's plain error text as it arrives.
export function errorText(e: unknown): string {
  if (e instanceof Error) return e.message;
  return typeof e === 'string' ? e : String(e);
}
