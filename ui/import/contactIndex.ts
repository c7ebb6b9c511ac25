// The stored contacts an import compares with: by tax id and e-mail (any
// contact, case ignored) and by name among clients (case ignored).
import type { ImportServices } from './csvServices';
import { lowerText, RecordIndex } from './importIndex';

type Fields = Record<string, unknown>;

export type ContactIndex = RecordIndex<Fields>;

export async function loadContactIndex(services: ImportServices): Promise<ContactIndex> {
  return new RecordIndex<Fields>(
    {
      nif: (c) => lowerText(c, 'nif'),
      email: (c) => lowerText(c, 'email'),
      clientName: (c) => (c.type === 'client' ? lowerText(c, 'name') : ''),
    },
    await services.contacts.all(),
  );
}
