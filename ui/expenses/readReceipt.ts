// Reading a chosen receipt file: its first bytes, and the whole of it as a data URL.
import { RECEIPT_SNIFF_BYTES } from './receipt';

/** The file's first bytes, which tell its kind; null when it cannot be read. */
export async function readFileHead(file: Blob): Promise<Uint8Array | null> {
  try {
    return new Uint8Array(await file.slice(0, RECEIPT_SNIFF_BYTES).arrayBuffer());
  } catch {
    return null;
  }
}

/** The file's content as a data URL, or null when it cannot be read. */
export function readFileAsDataUrl(file: Blob): Promise<string | null> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : null);
    reader.onerror = () => resolve(null);
    reader.readAsDataURL(file);
  });
}
