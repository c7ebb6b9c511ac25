// Size caps for files brought in by the user, checked before anything is
// read, and the one way this area reads a picked file's bytes.

/** A file as the picker hands it over: a browser File satisfies it. */
export interface ImportFile {
  name: string;
  size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

const MB = 1024 * 1024;

export const MAX_BACKUP_FILE_BYTES = 200 * MB;
export const MAX_CSV_FILE_BYTES = 50 * MB;
/** Archive entries: at most this many, and none declaring more than MAX_ENTRY_BYTES once inflated. */
export const MAX_ARCHIVE_ENTRIES = 10_000;
export const MAX_ENTRY_BYTES = 200 * MB;

export function tooLargeMessage(limit: number): string {
  return `El archivo es demasiado grande (máximo ${Math.round(limit / MB)} MB).`;
}

/** The file's bytes, refused without reading when the file is larger than the limit. */
export async function readFileBytes(file: ImportFile, limit: number): Promise<Uint8Array> {
  if (!(file.size <= limit)) throw new Error(tooLargeMessage(limit));
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (bytes.byteLength > limit) throw new Error(tooLargeMessage(limit));
  return bytes;
}

/** The lower-case ending of a file name with its point ("" when it has none). */
export function fileEnding(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot).toLowerCase();
}
