// What the renderers read of a document, its client and the settings record.
// Records from imports and restores may lack any field or carry another
// type, so every field is optional and read through the format helpers.
import type { Contact, Settings } from '../data/records';

export interface RenderLine {
  id?: string;
  description?: string;
  quantity?: number;
  price?: number;
  unit?: string;
  vatPct?: number;
  discountPct?: number;
  retentionPct?: number;
}

export interface RenderDocument {
  id?: string;
  number?: string;
  date?: string;
  dueDate?: string;
  lines?: RenderLine[];
  notes?: string;
  baseTotal?: number;
  vatTotal?: number;
  retentionTotal?: number;
  grandTotal?: number;
}

export type RenderClient = Partial<Contact>;

/**
 * The settings record as the renderers read it: `companyName`, the legal
 * name (`legalName`, else `fiscalName`), the logo (`logoBase64`, else `logo`),
 * `nif`, `address`, `zip`, `city`, `province`, `country`, `email`, `phone`,
 * `website`, `bankName`, `iban`, `swift`, `legalTerms` and `currency`, each
 * as the records' door reads it.
 */
export type RenderCompany = Settings;

/** The template as the renderers need it. */
export interface RenderTemplate {
  id?: string;
  type?: string;
  defaultNotes?: string;
  config?: unknown;
}
