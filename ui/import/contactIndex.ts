// The stored contacts an import compares with: by tax id (any contact,
// without spaces, dots or dashes), by e-mail (any contact) and by name among
// clients, case ignored in all three.
import type { ImportServices } from './csvServices';
import { normalizeTaxId } from './csvValues';
import { lowerText, RecordIndex } from './importIndex';

type Fields = Record<string, unknown>;

export type ContactIndex = RecordIndex<Fields>;

export async function loadContactIndex(services: ImportServices): Promise<ContactIndex> {
  return new RecordIndex<Fields>(
    {
      // Compared as the file's are: "B-12.345.678" is B12345678.
      nif: (c) => normalizeTaxId(typeof c.nif === 'string' ? c.nif : '').toLowerCase(),
      email: (c) => lowerText(c, 'email'),
      clientName: (c) => (c.type === 'client' ? lowerText(c, 'name') : ''),
    },
    await services.contacts.all(),
  );
}
