// What the renderers read of a document, its client and the settings record.
// Records from imports and restores may lack any field or carry another
// type, so every field is optional and read through the format helpers.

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

export interface RenderClient {
  name?: string;
  nif?: string;
  address?: string;
  zip?: string;
  city?: string;
  province?: string;
  country?: string;
}

/** The settings record's keys that the renderers read. */
export interface RenderCompany {
  companyName?: string;
  legalName?: string;
  fiscalName?: string;
  logoBase64?: string;
  logo?: string;
  nif?: string;
  address?: string;
  zip?: string;
  city?: string;
  province?: string;
  country?: string;
  email?: string;
  phone?: string;
  website?: string;
  bankName?: string;
  iban?: string;
  swift?: string;
  legalTerms?: string;
  currency?: string;
}

/** The template as the renderers need it. */
export interface RenderTemplate {
  id?: string;
  type?: string;
  defaultNotes?: string;
  config?: unknown;
}
