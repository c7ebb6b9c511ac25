// @vitest-environment node
import { MAX_RECEIPT_BYTES, dataUrlMediaType, hasReceipt, receiptChoice, receiptDownload } from './receipt';

describe('receiptChoice', () => {
  it.each<[string, { size: number } | null, string]>([
    ['no file chosen keeps the stored receipt', null, 'keep'],
    ['an empty file keeps the stored receipt', { size: 0 }, 'keep'],
    ['one byte is read', { size: 1 }, 'read'],
    ['exactly 5,242,880 bytes is read', { size: 5_242_880 }, 'read'],
    ['one byte more is refused', { size: 5_242_881 }, 'too-large'],
  ])('%s', (_name, file, choice) => {
    expect(receiptChoice(file)).toBe(choice);
  });

  it('sets the limit at 5 × 1024 × 1024 bytes', () => {
    expect(MAX_RECEIPT_BYTES).toBe(5_242_880);
  });
});

describe('receiptDownload', () => {
  it.each<[string, unknown, string | null]>([
    ['a PDF', 'data:application/pdf;base64,JVBERi0=', 'recibo_2025-03-05.pdf'],
    [
      'a PDF with the media type in capitals',
      'data:Application/PDF;base64,JVBERi0=',
      'recibo_2025-03-05.pdf',
    ],
    ['a PNG image', 'data:image/png;base64,iVBORw0K', 'recibo_2025-03-05.png'],
    ['a JPEG image still downloads as .png', 'data:image/jpeg;base64,/9j/', 'recibo_2025-03-05.png'],
    ['a data URL without a media type', 'data:;base64,AAAA', 'recibo_2025-03-05.png'],
    ['a web address is not downloaded', 'https://example.com/recibo.pdf', null],
    ['a script address is not downloaded', 'javascript:alert(1)', null],
    ['a text without a comma is no data URL', 'data:application/pdf;base64', null],
    ['no receipt', undefined, null],
    ['an empty text', '', null],
  ])('%s', (_name, attachment, fileName) => {
    const download = receiptDownload(attachment, '2025-03-05');
    expect(download?.fileName ?? null).toBe(fileName);
    if (download) expect(download.dataUrl).toBe(attachment);
    expect(hasReceipt(attachment)).toBe(fileName !== null);
  });

  it('reads the media type of a data URL with parameters', () => {
    expect(dataUrlMediaType('data:image/png;name=a.png;base64,AAAA')).toBe('image/png');
  });
});
