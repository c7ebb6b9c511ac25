// CSV rows into contacts: checked in a dry run, then written, merging with a
// stored contact of the same tax id (or e-mail, when asked).
import { newId } from '../data/uuid';
import { loadContactIndex, type ContactIndex } from './contactIndex';
import type { CsvRow } from './csvFile';
import { addDetail, emptyReport, writeRows, type CsvValidationReport, type RowDetail } from './csvReport';
import { cellOf, trimmedCell, type ColumnMap } from './csvSchema';
import type { ImportServices } from './csvServices';
import { normalizePhone, normalizeTaxId } from './csvValues';

export interface ContactImportOptions {
  mergeByTaxId?: boolean;
  mergeByEmail?: boolean;
  dryRun?: boolean;
}

const PLACE_FIELDS = ['address', 'city', 'zip', 'country', 'notes'] as const;

export async function importContactsCsv(
  rows: CsvRow[],
  map: ColumnMap,
  options: ContactImportOptions,
  services: ImportServices,
): Promise<CsvValidationReport<CsvRow>> {
  const report = emptyReport<CsvRow>();
  rows.forEach((row, i) => {
    const missing = trimmedCell(row, map, 'name') === '';
    addDetail(report, {
      row: i + 1,
      status: missing ? 'error' : 'valid',
      messages: missing ? ['Falta el nombre (campo obligatorio).'] : [],
      data: row,
    });
  });
  if (options.dryRun) return report;

  const index = await loadContactIndex(services);
  await writeRows(report, (detail) => writeContact(detail, map, options, services, index));
  return report;
}

async function writeContact(
  detail: RowDetail<CsvRow>,
  map: ColumnMap,
  options: ContactImportOptions,
  services: ImportServices,
  index: ContactIndex,
): Promise<'created' | 'updated'> {
  const row = detail.data;
  const name = trimmedCell(row, map, 'name');
  const nif = normalizeTaxId(cellOf(row, map, 'taxId'));
  const email = trimmedCell(row, map, 'email').toLowerCase();
  const phone = normalizePhone(cellOf(row, map, 'phone'));

  let found = options.mergeByTaxId && nif ? index.first('nif', nif.toLowerCase()) : undefined;
  if (!found && options.mergeByEmail && email) found = index.first('email', email);

  if (found) {
    const stored = found;
    const patch: Record<string, unknown> = {
      name: name || stored.name,
      nif: nif || stored.nif,
      email: email || stored.email,
      phone: phone || stored.phone,
    };
    for (const key of PLACE_FIELDS)
      patch[key] = trimmedCell(row, map, key) || String(stored[key] ?? '').trim();
    await services.contacts.update(String(stored.id), patch);
    index.replace(String(stored.id), { ...stored, ...patch });
    return 'updated';
  }

  const contact: Record<string, unknown> = { id: newId(), type: 'client', name, nif, email, phone };
  for (const key of PLACE_FIELDS) contact[key] = trimmedCell(row, map, key);
  contact.province = '';
  await services.contacts.add(contact);
  index.add(contact);
  return 'created';
}
