// Hands a finished PDF to the host: a blob: address cannot leave the web
// view, so the bytes travel as Base64 and the host opens or saves the file.
import { invoke } from '../../data/invoke';
import { bytesToBase64 } from './base64';

export type PdfAction = 'print' | 'download';

/** "print" opens the PDF in the desktop's viewer; "download" saves it where the user chooses. Resolves with the saved path, or null. */
export async function deliverPdf(
  bytes: Uint8Array,
  fileName: string,
  action: PdfAction,
): Promise<string | null> {
  const dataBase64 = bytesToBase64(bytes);
  if (action === 'print') {
    await invoke('plugin:print|pdf', { fileName, dataBase64 });
    return null;
  }
  return invoke('plugin:download|save', { fileName, dataBase64, mimeType: 'application/pdf' });
}
