// Receipt files: the size limit, the kinds of file accepted, and what a
// stored receipt downloads as.

/** 5 MB of file content, before encoding. */
export const MAX_RECEIPT_BYTES = 5 * 1024 * 1024;

export const RECEIPT_TOO_LARGE = 'El archivo es demasiado grande (Máx 5MB)';

/**
 * What a chosen file means for the save: none (keep the stored receipt), too
 * large, or read it. An empty file is read like any other, and refused as its
 * kind: no receipt starts with nothing.
 */
export function receiptChoice(file: { size: number } | null | undefined): 'keep' | 'too-large' | 'read' {
  if (!file) return 'keep';
  return file.size > MAX_RECEIPT_BYTES ? 'too-large' : 'read';
}

const DATA_URL = /^data:([^,;]*)[^,]*,/i;

/** The media type of a data URL, or null when the text is no data URL. */
export function dataUrlMediaType(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const match = DATA_URL.exec(value);
  return match ? match[1].trim().toLowerCase() : null;
}

export const RECEIPT_NOT_ALLOWED = 'Tipo de archivo no admitido (solo imágenes o PDF)';

/** The receipts a file may be, by the bytes it starts with, and the ending each downloads under. */
const RECEIPT_KINDS: ReadonlyArray<{
  mediaType: string;
  ending: string;
  starts: (b: Uint8Array) => boolean;
}> = [
  { mediaType: 'application/pdf', ending: '.pdf', starts: (b) => ascii(b, 0, '%PDF-') },
  {
    mediaType: 'image/png',
    ending: '.png',
    starts: (b) => bytes(b, 0, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  },
  { mediaType: 'image/jpeg', ending: '.jpg', starts: (b) => bytes(b, 0, [0xff, 0xd8, 0xff]) },
  { mediaType: 'image/gif', ending: '.gif', starts: (b) => ascii(b, 0, 'GIF87a') || ascii(b, 0, 'GIF89a') },
  { mediaType: 'image/webp', ending: '.webp', starts: (b) => ascii(b, 0, 'RIFF') && ascii(b, 8, 'WEBP') },
  { mediaType: 'image/bmp', ending: '.bmp', starts: (b) => ascii(b, 0, 'BM') && bytes(b, 6, [0, 0, 0, 0]) },
  {
    mediaType: 'image/tiff',
    ending: '.tif',
    starts: (b) => bytes(b, 0, [0x49, 0x49, 0x2a, 0x00]) || bytes(b, 0, [0x4d, 0x4d, 0x00, 0x2a]),
  },
  {
    mediaType: 'image/heic',
    ending: '.heic',
    starts: (b) => ascii(b, 4, 'ftyp') && /^(heic|heix|mif1)$/.test(text(b, 8, 4)),
  },
  { mediaType: 'image/avif', ending: '.avif', starts: (b) => ascii(b, 4, 'ftypavif') },
];

/** How many leading bytes of a file tell its kind. */
export const RECEIPT_SNIFF_BYTES = 16;

function bytes(b: Uint8Array, at: number, wanted: readonly number[]): boolean {
  return b.length >= at + wanted.length && wanted.every((byte, i) => b[at + i] === byte);
}

function text(b: Uint8Array, at: number, length: number): string {
  return String.fromCharCode(...b.subarray(at, at + length));
}

function ascii(b: Uint8Array, at: number, wanted: string): boolean {
  return b.length >= at + wanted.length && text(b, at, wanted.length) === wanted;
}

/**
 * The media type of a receipt file read from its first bytes: an image or a
 * PDF; null for any other file (a web page, an archive, a text), whatever
 * its name or the type the browser guessed from that name.
 */
export function receiptMediaType(head: Uint8Array): string | null {
  return RECEIPT_KINDS.find((kind) => kind.starts(head))?.mediaType ?? null;
}

/** The data URL of a file read whole, given the media type its bytes tell instead of the guessed one. */
export function withMediaType(dataUrl: string, mediaType: string): string {
  const comma = dataUrl.indexOf(',');
  return `data:${mediaType};base64,${dataUrl.slice(comma + 1)}`;
}

/** Older receipts may hold other types; each downloads under its own ending. */
const OTHER_ENDINGS: Readonly<Record<string, string>> = {
  'image/jpg': '.jpg',
  'image/svg+xml': '.svg',
  'text/html': '.html',
  'text/plain': '.txt',
  'application/zip': '.zip',
};

/** The ending a stored receipt downloads under: its media type's; ".bin" for a type without one. */
export function receiptEnding(mediaType: string): string {
  return (
    RECEIPT_KINDS.find((kind) => kind.mediaType === mediaType)?.ending ?? OTHER_ENDINGS[mediaType] ?? '.bin'
  );
}

export interface ReceiptDownload {
  fileName: string;
  dataUrl: string;
}

/**
 * The download of a stored receipt: "recibo_" + date + the ending of its
 * media type (".pdf", ".png", ".jpg"...). Only data URLs are downloaded, so
 * a stored address of another kind never reaches the download.
 */
export function receiptDownload(attachment: unknown, date: string): ReceiptDownload | null {
  const mediaType = dataUrlMediaType(attachment);
  if (mediaType === null) return null;
  return { fileName: `recibo_${date}${receiptEnding(mediaType)}`, dataUrl: attachment as string };
}

/** Whether the expense holds a receipt that can be downloaded. */
export function hasReceipt(attachment: unknown): boolean {
  return dataUrlMediaType(attachment) !== null;
}
