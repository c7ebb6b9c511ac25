// The text of a failure. The host rejects with a plain text; everything else
// that can fail in the page is turned into one here, for logs and messages.

/** The text of a failure: host rejections are texts already, errors give their message. */
export function errorText(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  if (e && typeof e === 'object' && typeof (e as { message?: unknown }).message === 'string') {
    return (e as { message: string }).message;
  }
  if (e === undefined) return 'Unknown error';
  try {
    const text = JSON.stringify(e);
    return text === undefined ? String(e) : text;
  } catch {
    return String(e);
  }
}
