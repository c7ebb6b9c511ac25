// Draws a document through its template into a PDF, then has the host open
// it for printing or save it under the document's number.
import type { RenderClient, RenderCompany, RenderDocument, RenderTemplate } from '../renderInput';
import { deliverPdf, type PdfAction } from './deliver';
import { pdfFileName } from './fileName';
import { renderDocumentPdf } from './renderDocument';
import type { FontFileReader } from './wideFonts';

export type PdfActionOption = PdfAction | string | { action?: string } | undefined;

function actionOf(option: PdfActionOption): PdfAction {
  const action = typeof option === 'string' ? option : option?.action;
  return action === 'print' ? 'print' : 'download';
}

/**
 * The finished PDF as bytes; jsPDF is loaded only when a PDF is made. A
 * document with letters the standard fonts cannot print is drawn again in
 * embedded wide fonts (fetched then, or read by `readFont`); any other keeps
 * the standard fonts and stays small.
 */
export async function buildDocumentPdf(
  input: { doc: RenderDocument; client: RenderClient; company: RenderCompany; template: RenderTemplate },
  forPrinting = false,
  readFont?: FontFileReader,
): Promise<Uint8Array> {
  const { createJsPdfWriter } = await import('./jsPdfWriter');
  let writer = createJsPdfWriter();
  renderDocumentPdf(writer, input);
  const lacking = writer.familiesLackingLetters();
  if (lacking.length > 0) {
    const { loadWideFonts } = await import('./wideFonts');
    writer = createJsPdfWriter(await loadWideFonts(lacking, readFont));
    renderDocumentPdf(writer, input);
  }
  if (forPrinting) writer.autoPrint();
  return writer.bytes();
}

/**
 * Without a template or a settings record nothing is drawn. Rejects when the
 * PDF cannot be made or the host refuses it; resolves with the saved path,
 * or null (printed, or the save dialog cancelled, or nothing drawn).
 */
export async function generateDocumentPdf(
  doc: RenderDocument,
  client: RenderClient | null | undefined,
  settings: RenderCompany | null | undefined,
  template: RenderTemplate | null | undefined,
  option: PdfActionOption = 'download',
): Promise<string | null> {
  if (!template || !settings) return null;
  const action = actionOf(option);
  const bytes = await buildDocumentPdf(
    { doc, client: client ?? {}, company: settings, template },
    action === 'print',
  );
  return deliverPdf(bytes, pdfFileName(doc.number), action);
}
