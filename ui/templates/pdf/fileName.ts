// The PDF's file name: the document number and ".pdf", with the characters a
// file name cannot hold replaced, so "F2025/007" cannot point into a folder.
export function pdfFileName(number: unknown): string {
  const text = typeof number === 'string' ? number : typeof number === 'number' ? String(number) : '';
  // eslint-disable-next-line no-control-regex
  const safe = text.replace(/[/\\:*?"<>|\u0000-\u001f\u007f]/g, '-').trim();
  return `${safe === '' || /^\.+$/.test(safe) ? 'documento' : safe}.pdf`;
}
