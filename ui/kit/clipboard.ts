// The web view's clipboard, for the screens that offer a copy button.

/** Writes text to the clipboard; rejects when the web view has no clipboard or refuses. */
export async function writeClipboard(text: string): Promise<void> {
  if (!navigator.clipboard || typeof navigator.clipboard.writeText !== 'function') {
    throw new Error('clipboard unavailable');
  }
  await navigator.clipboard.writeText(text);
}
