// What other areas may use of the templates area: a document drawn through
// its template on screen, and the same document as a PDF.
export { default as DocumentPreview } from './DocumentPreview';
export { generateDocumentPdf } from './pdf/generateDocumentPdf';
