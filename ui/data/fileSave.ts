// Files the page hands to the host to save where the user chooses. A blob:
// address cannot leave the web view, so the bytes travel as Base64 (the host
// also takes a Base64 data URL as it is).
import { invoke } from './invoke';

const CHUNK = 0x8000;

export function bytesToBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let i = 0; i < bytes.length; i += CHUNK) {
    binary += String.fromCharCode.apply(null, Array.from(bytes.subarray(i, i + CHUNK)));
  }
  return btoa(binary);
}

/** Saves the text as UTF-8 without a byte-order mark; the saved path, or null when the user cancelled. */
export function saveTextFile(fileName: string, text: string, mimeType: string): Promise<string | null> {
  const dataBase64 = bytesToBase64(new TextEncoder().encode(text));
  return invoke('plugin:download|save', { fileName, dataBase64, mimeType });
}

/** Saves the content of a Base64 data URL; the saved path, or null when the user cancelled. */
export function saveDataUrl(fileName: string, dataUrl: string, mimeType?: string): Promise<string | null> {
  return invoke('plugin:download|save', { fileName, dataBase64: dataUrl, mimeType });
}
