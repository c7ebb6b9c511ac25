// Records of the contacts table, as the contacts page writes them.
// Records that arrive through an import or a restore may lack any field,
// so readers treat every field as possibly missing at run time.

export type ContactType = 'client' | 'supplier';

/** The texts of a contact that its form edits, in the form's order. */
export const CONTACT_FIELDS = [
  'name',
  'nif',
  'email',
  'phone',
  'address',
  'city',
  'zip',
  'province',
  'country',
  'notes',
] as const;

export interface Contact {
  id: string;
  /** "client" or "supplier"; the contacts page writes its own kind. */
  type: ContactType;
  /** Name or company name; never empty when written by the contacts page, absent when a restore stored no text. */
  name?: string;
  /** Tax identification number, as typed. */
  nif?: string;
  email?: string;
  phone?: string;
  address?: string;
  city?: string;
  zip?: string;
  province?: string;
  country?: string;
  /** Internal notes. */
  notes?: string;
  createdAt?: number;
  updatedAt?: number;
}
