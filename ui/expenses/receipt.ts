// Receipt files: the size limit, and what a stored receipt downloads as.

/** 5 MB of file content, before encoding. */
export const MAX_RECEIPT_BYTES = 5 * 1024 * 1024;

export const RECEIPT_TOO_LARGE = 'El archivo es demasiado grande (Máx 5MB)';

/** What a chosen file means for the save: none (keep the stored receipt), too large, or read it. */
export function receiptChoice(file: { size: number } | null | undefined): 'keep' | 'too-large' | 'read' {
  if (!file || file.size <= 0) return 'keep';
  return file.size > MAX_RECEIPT_BYTES ? 'too-large' : 'read';
}

const DATA_URL = /^data:([^,;]*)[^,]*,/i;

/** The media type of a data URL, or null when the text is no data URL. */
export function dataUrlMediaType(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const match = DATA_URL.exec(value);
  return match ? match[1].trim().toLowerCase() : null;
}

export interface ReceiptDownload {
  fileName: string;
  dataUrl: string;
}

/**
 * The download of a stored receipt: "recibo_" + date + ".pdf" for a PDF,
 * ".png" for anything else. Only data URLs are downloaded, so a stored
 * address of another kind never reaches the download.
 */
export function receiptDownload(attachment: unknown, date: string): ReceiptDownload | null {
  const mediaType = dataUrlMediaType(attachment);
  if (mediaType === null) return null;
  const ending = mediaType === 'application/pdf' ? '.pdf' : '.png';
  return { fileName: `recibo_${date}${ending}`, dataUrl: attachment as string };
}

/** Whether the expense holds a receipt that can be downloaded. */
export function hasReceipt(attachment: unknown): boolean {
  return dataUrlMediaType(attachment) !== null;
}
