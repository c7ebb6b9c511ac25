// @vitest-environment node
import {
  MAX_RECEIPT_BYTES,
  dataUrlMediaType,
  hasReceipt,
  receiptChoice,
  receiptDownload,
  receiptMediaType,
  withMediaType,
} from './receipt';

describe('receiptChoice', () => {
  it.each<[string, { size: number } | null, string]>([
    ['no file chosen keeps the stored receipt', null, 'keep'],
    ['an empty file is read, to be refused by its kind', { size: 0 }, 'read'],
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
    ['a JPEG image keeps its ending', 'data:image/jpeg;base64,/9j/', 'recibo_2025-03-05.jpg'],
    ['a WebP image', 'data:image/webp;base64,UklG', 'recibo_2025-03-05.webp'],
    ['a web page stored by an older version', 'data:text/html;base64,PGh0bWw+', 'recibo_2025-03-05.html'],
    [
      'an archive stored by an older version',
      'data:application/zip;base64,UEsDBA==',
      'recibo_2025-03-05.zip',
    ],
    ['a type without an ending of its own', 'data:application/x-thing;base64,AAAA', 'recibo_2025-03-05.bin'],
    ['a data URL without a media type', 'data:;base64,AAAA', 'recibo_2025-03-05.bin'],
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

describe('receiptMediaType', () => {
  const bytes = (...values: (number | string)[]) =>
    Uint8Array.from(
      values.flatMap((v) => (typeof v === 'string' ? [...v].map((c) => c.charCodeAt(0)) : [v])),
    );
  it.each<[string, Uint8Array, string | null]>([
    ['a PDF', bytes('%PDF-1.7\n'), 'application/pdf'],
    ['a PNG image', bytes(0x89, 'PNG', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13), 'image/png'],
    ['a JPEG image', bytes(0xff, 0xd8, 0xff, 0xe0, 0, 16, 'JFIF'), 'image/jpeg'],
    ['a GIF image', bytes('GIF89a', 1, 0), 'image/gif'],
    ['a WebP image', bytes('RIFF', 0x24, 0, 0, 0, 'WEBPVP8 '), 'image/webp'],
    ['a BMP image', bytes('BM', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36), 'image/bmp'],
    ['a TIFF image', bytes('II', 0x2a, 0, 8, 0, 0, 0), 'image/tiff'],
    ['a HEIC photo', bytes(0, 0, 0, 0x18, 'ftypheic', 0, 0, 0, 0), 'image/heic'],
    ['an AVIF image', bytes(0, 0, 0, 0x1c, 'ftypavif', 0, 0, 0, 0), 'image/avif'],
    ['a web page', bytes('<!DOCTYPE html><html>'), null],
    ['a ZIP archive', bytes('PK', 3, 4, 20, 0), null],
    ['a RIFF sound that is no WebP', bytes('RIFF', 0x24, 0, 0, 0, 'WAVEfmt '), null],
    ['a text that begins with BM', bytes('BMW factura abril'), null],
    ['an MP4 video', bytes(0, 0, 0, 0x20, 'ftypisom', 0, 0, 2, 0), null],
    ['a PNG signature cut short', bytes(0x89, 'PNG'), null],
    ['an empty file', bytes(), null],
  ])('%s', (_name, head, mediaType) => {
    expect(receiptMediaType(head)).toBe(mediaType);
  });

  it('stores a file under the media type its bytes tell, whatever the browser guessed from its name', () => {
    expect(withMediaType('data:application/octet-stream;base64,JVBERi0=', 'application/pdf')).toBe(
      'data:application/pdf;base64,JVBERi0=',
    );
    expect(withMediaType('data:image/png;base64,/9j/4A==', 'image/jpeg')).toBe(
      'data:image/jpeg;base64,/9j/4A==',
    );
  });
});
