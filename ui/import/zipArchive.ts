// Reading ZIP archives from untrusted files, over fflate. The entry list is
// read first without inflating anything; an entry is inflated only when its
// declared size is within the cap, into a buffer of exactly that size, so an
// entry that inflates to more than it declares cannot grow memory. Entry names
// are only compared and shown, never used as paths.
import { unzipSync, type UnzipFileInfo } from 'fflate';
import { MAX_ARCHIVE_ENTRIES, MAX_ENTRY_BYTES } from './fileLimits';

export interface ArchiveEntry {
  /** Position in the archive's central directory. */
  index: number;
  name: string;
  folder: boolean;
  /** Declared size once inflated. */
  size: number;
}

export const TOO_MANY_ENTRIES = 'El archivo ZIP tiene demasiadas entradas.';
export const ENTRY_TOO_LARGE = 'Una entrada del archivo ZIP es demasiado grande.';

/** Walks the central directory; `take` decides per entry whether fflate inflates it. */
function walk(bytes: Uint8Array, take: (entry: ArchiveEntry, info: UnzipFileInfo) => boolean) {
  let index = 0;
  return unzipSync(bytes, {
    filter(info) {
      if (index >= MAX_ARCHIVE_ENTRIES) throw new Error(TOO_MANY_ENTRIES);
      const entry = {
        index: index++,
        name: info.name,
        folder: info.name.endsWith('/'),
        size: info.originalSize,
      };
      return take(entry, info);
    },
  });
}

/** Every entry in archive order; throws when the bytes are not a readable archive or hold too many entries. */
export function listArchiveEntries(bytes: Uint8Array): ArchiveEntry[] {
  const entries: ArchiveEntry[] = [];
  walk(bytes, (entry) => {
    entries.push(entry);
    return false;
  });
  return entries;
}

/** The inflated bytes of one entry, refused before inflating when it declares more than the cap. */
export function readArchiveEntry(bytes: Uint8Array, wanted: ArchiveEntry): Uint8Array {
  if (!(wanted.size <= MAX_ENTRY_BYTES)) throw new Error(ENTRY_TOO_LARGE);
  let found: Uint8Array | undefined;
  const files = walk(bytes, (entry) => entry.index === wanted.index);
  // Only the wanted entry was inflated, so the answer holds it alone.
  for (const name of Object.keys(files)) found = files[name];
  if (!found) throw new Error('No se pudo leer la entrada del archivo ZIP.');
  return found;
}

export function readArchiveText(bytes: Uint8Array, entry: ArchiveEntry): string {
  return new TextDecoder('utf-8').decode(readArchiveEntry(bytes, entry));
}
