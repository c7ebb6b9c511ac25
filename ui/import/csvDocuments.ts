// CSV rows into invoices or quotes: rows grouped into documents (one file
// whose lines repeat the document's values, or a file of headers and a file
// of lines), checked in a dry run, then written with their lines and totals.
import { newId } from '../data/uuid';
import { loadContactIndex, type ContactIndex } from './contactIndex';
import type { CsvRow } from './csvFile';
import { addDetail, emptyReport, writeRows, type CsvValidationReport } from './csvReport';
import { cellOf, trimmedCell, type ColumnMap } from './csvSchema';
import type { ImportServices } from './csvServices';
import { normalizeTaxId, parseAmount, parseDate, roundCents, todayUtc } from './csvValues';

export type DocumentKind = 'invoice' | 'quote';

export interface DocumentImportOptions {
  /** "single": one file, each line a document line; otherwise a file of headers and a file of lines. */
  mode?: 'single' | 'dual';
  dryRun?: boolean;
}

export interface DocumentGroup {
  key: string;
  header: CsvRow;
  lines: CsvRow[];
  /** The report row: the number of the group's first line. */
  row: number;
}

export interface ImportLine {
  id: string;
  description: string;
  quantity: number;
  unit: string;
  price: number;
  vatPct: number;
  discountPct: number;
  retentionPct: number;
}

const columnOf = (map: ColumnMap, key: string) =>
  Object.prototype.hasOwnProperty.call(map, key) ? map[key] : undefined;

/** The text of the row's cell in a column; own properties only. */
function cellIn(row: CsvRow, column: string): string {
  return Object.prototype.hasOwnProperty.call(row, column) ? String(row[column] ?? '') : '';
}

/** The groups, or null when the rows cannot be grouped (no key column, or no link column for a lines file). */
export function groupDocuments(
  rows: CsvRow[],
  map: ColumnMap,
  lineRows: CsvRow[],
  linesMap: ColumnMap,
  mode: DocumentImportOptions['mode'],
): DocumentGroup[] | null {
  const keyColumn = columnOf(map, 'id') ?? columnOf(map, 'number');
  if (mode === 'single') {
    if (keyColumn === undefined) return null;
    const groups = new Map<string, DocumentGroup>();
    rows.forEach((row, i) => {
      const key = cellIn(row, keyColumn);
      if (key === '') return;
      const group = groups.get(key);
      if (group) group.lines.push(row);
      else groups.set(key, { key, header: row, lines: [row], row: i + 1 });
    });
    return [...groups.values()];
  }
  const linkColumn = columnOf(linesMap, 'linkId');
  if (linkColumn === undefined || keyColumn === undefined) return null;
  const linesByKey = new Map<string, CsvRow[]>();
  for (const line of lineRows) {
    const link = cellIn(line, linkColumn);
    if (link === '') continue;
    const list = linesByKey.get(link);
    if (list) list.push(line);
    else linesByKey.set(link, [line]);
  }
  const groups: DocumentGroup[] = [];
  rows.forEach((row, i) => {
    const key = cellIn(row, keyColumn);
    if (key !== '') groups.push({ key, header: row, lines: linesByKey.get(key) ?? [], row: i + 1 });
  });
  return groups;
}

const orDefault = (cell: string | undefined, fallback: string) =>
  cell === undefined || cell === '' ? fallback : cell;

export function buildImportLine(row: CsvRow, map: ColumnMap): ImportLine {
  return {
    id: newId(),
    description: orDefault(cellOf(row, map, 'lineDescription'), 'Ítem sin descripción'),
    quantity: parseAmount(orDefault(cellOf(row, map, 'lineQuantity'), '1')),
    unit: 'ud',
    price: parseAmount(cellOf(row, map, 'linePrice')),
    vatPct: parseAmount(orDefault(cellOf(row, map, 'lineTax'), '21')),
    discountPct: parseAmount(orDefault(cellOf(row, map, 'lineDiscount'), '0')),
    retentionPct: 0,
  };
}

/** The client of an imported document: found by tax id, e-mail or client name, else a new client. */
export async function resolveImportClient(
  row: CsvRow,
  map: ColumnMap,
  services: ImportServices,
  index: ContactIndex,
): Promise<string> {
  const nif = normalizeTaxId(cellOf(row, map, 'clientNif'));
  const email = (cellOf(row, map, 'clientEmail') ?? '').trim().toLowerCase();
  const name = (cellOf(row, map, 'clientName') ?? '').trim();
  const found =
    (nif ? index.first('nif', nif.toLowerCase()) : undefined) ??
    (email ? index.first('email', email) : undefined) ??
    (name ? index.first('clientName', name.toLowerCase()) : undefined);
  if (found) return String(found.id);
  const now = Date.now();
  const client = {
    id: newId(),
    type: 'client',
    name: name || `Cliente Importado (${new Date().toLocaleDateString()})`,
    nif,
    email,
    phone: '',
    address: '',
    city: '',
    zip: '',
    country: '',
    notes: 'Generado automáticamente durante importación.',
    createdAt: now,
    updatedAt: now,
  };
  await services.contacts.add(client);
  index.add(client);
  return client.id;
}

/** The document's totals: base and VAT rounded to cents, the grand total rounded from the unrounded sum. */
export function importTotals(lines: ImportLine[]) {
  let base = 0;
  let vat = 0;
  for (const line of lines) {
    const lineBase = line.price * line.quantity * (1 - line.discountPct / 100);
    base += lineBase;
    vat += (lineBase * line.vatPct) / 100;
  }
  return {
    baseTotal: roundCents(base),
    vatTotal: roundCents(vat),
    retentionTotal: 0,
    grandTotal: roundCents(base + vat),
  };
}

const numberOf = (group: DocumentGroup, map: ColumnMap) => (cellOf(group.header, map, 'number') ?? '').trim();

async function storedNumbers(kind: DocumentKind, services: ImportServices): Promise<Set<string>> {
  const stored = await (kind === 'invoice' ? services.invoices : services.quotes).all();
  return new Set(stored.map((d) => d.number).flatMap((n) => (typeof n === 'string' ? [n.trim()] : [])));
}

/** Why a document's number keeps it out of the import, or null when it may go in. */
function numberRefusal(number: string, stored: Set<string>, inFile: Set<string>): string | null {
  if (number === '') return 'Falta número de documento.';
  if (stored.has(number)) return `Ya existe un documento con el número ${number}: no se importará.`;
  if (inFile.has(number)) return `El número ${number} se repite en el archivo: solo se importará el primero.`;
  return null;
}

/** A date cell that cannot be read: the document takes today's date, and the dry run says so. */
function dateWarnings(group: DocumentGroup, map: ColumnMap): string[] {
  const cell = trimmedCell(group.header, map, 'date');
  if (cell === '' || parseDate(cell) !== null) return [];
  return [`No se reconoce la fecha "${cell}": se importará con la fecha de hoy.`];
}

export async function importDocumentsCsv(
  kind: DocumentKind,
  rows: CsvRow[],
  map: ColumnMap,
  lineRows: CsvRow[],
  linesMap: ColumnMap,
  options: DocumentImportOptions,
  services: ImportServices,
): Promise<CsvValidationReport<DocumentGroup>> {
  const report = emptyReport<DocumentGroup>();
  const groups = groupDocuments(rows, map, lineRows, linesMap, options.mode);
  if (!groups) {
    report.errorCount = rows.length;
    return report;
  }

  // A number already stored, or borne by an earlier document of the file, is
  // left out: the books never hold two documents with one number.
  const stored = await storedNumbers(kind, services);
  const inFile = new Set<string>();
  for (const group of groups) {
    const number = numberOf(group, map);
    const refusal = numberRefusal(number, stored, inFile);
    if (refusal) {
      addDetail(report, { row: group.row, status: 'error', messages: [refusal], data: group });
      continue;
    }
    inFile.add(number);
    const warnings = dateWarnings(group, map);
    addDetail(report, {
      row: group.row,
      status: warnings.length ? 'warning' : 'valid',
      messages: warnings,
      data: group,
    });
  }
  if (options.dryRun) return report;

  const index = await loadContactIndex(services);
  const linesMapOfRun = options.mode === 'single' ? map : linesMap;
  await writeRows(report, async (detail) => {
    await writeDocument(kind, detail.data, map, linesMapOfRun, services, index);
    return 'created';
  });
  return report;
}

async function writeDocument(
  kind: DocumentKind,
  group: DocumentGroup,
  map: ColumnMap,
  linesMap: ColumnMap,
  services: ImportServices,
  index: ContactIndex,
): Promise<void> {
  const contactId = await resolveImportClient(group.header, map, services, index);
  const lines = group.lines.map((row) => buildImportLine(row, linesMap));
  const date = parseDate(cellOf(group.header, map, 'date')) ?? todayUtc();
  const now = Date.now();
  const document: Record<string, unknown> = {
    id: newId(),
    contactId,
    date,
    dueDate: date,
    number: numberOf(group, map) || `IMP-${now}`,
    status: 'sent',
    notes: cellOf(group.header, map, 'notes') ?? '',
    ...importTotals(lines),
    lines,
    createdAt: now,
    updatedAt: now,
  };
  if (kind === 'invoice') document.paidAmount = 0;
  await (kind === 'invoice' ? services.invoices : services.quotes).add(document);
}
