// Finished PDFs handed to the host: a blob: address cannot leave the web view,
// so the bytes travel as Base64 and the host opens or saves the file.
import { invoke } from './invoke';

/** Opens the PDF in the desktop's viewer, from where the user prints it. */
export async function printPdf(fileName: string, dataBase64: string): Promise<void> {
  await invoke('plugin:print|pdf', { fileName, dataBase64 });
}

/** Saves the PDF where the user chooses; the saved path, or null when the user cancelled. */
export function savePdf(fileName: string, dataBase64: string): Promise<string | null> {
  return invoke('plugin:download|save', { fileName, dataBase64, mimeType: 'application/pdf' });
}
