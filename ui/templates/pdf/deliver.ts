// Hands a finished PDF to the desktop: printed from the desktop's viewer or
// saved where the user chooses.
import { printPdf, savePdf } from '../../data/pdfDelivery';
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
    await printPdf(fileName, dataBase64);
    return null;
  }
  return savePdf(fileName, dataBase64);
}
