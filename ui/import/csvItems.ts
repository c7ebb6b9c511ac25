// CSV rows into catalogue items: checked in a dry run, then written, merging
// with a stored item of the same reference (SKU, case counts).
import { newId } from '../data/uuid';
import type { CsvRow } from './csvFile';
import { addDetail, emptyReport, writeRows, type CsvValidationReport, type RowDetail } from './csvReport';
import { cellOf, trimmedCell, type ColumnMap } from './csvSchema';
import type { ImportServices } from './csvServices';
import { parseAmount, parseVatPct } from './csvValues';
import { RecordIndex } from './importIndex';

type Fields = Record<string, unknown>;

export interface ItemImportOptions {
  mergeBySku?: boolean;
  dryRun?: boolean;
}

function checkItemRow(row: CsvRow, map: ColumnMap, rowNumber: number): RowDetail<CsvRow> {
  const messages: string[] = [];
  let error = false;
  if (trimmedCell(row, map, 'name') === '') {
    messages.push('Falta el nombre (requerido).');
    error = true;
  }
  const price = cellOf(row, map, 'price');
  if (price === undefined || price === '') {
    messages.push('Falta el precio (requerido).');
    error = true;
  } else if (parseAmount(price) < 0) {
    messages.push('El precio es negativo.');
  }
  const status = error ? 'error' : messages.length ? 'warning' : 'valid';
  return { row: rowNumber, status, messages, data: row };
}

export async function importItemsCsv(
  rows: CsvRow[],
  map: ColumnMap,
  options: ItemImportOptions,
  services: ImportServices,
): Promise<CsvValidationReport<CsvRow>> {
  const report = emptyReport<CsvRow>();
  rows.forEach((row, i) => addDetail(report, checkItemRow(row, map, i + 1)));
  if (options.dryRun) return report;

  const index = new RecordIndex<Fields>(
    { sku: (item) => (typeof item.sku === 'string' ? item.sku : '') },
    options.mergeBySku ? await services.items.all() : [],
  );
  await writeRows(report, (detail) => writeItem(detail.data, map, options, services, index));
  return report;
}

async function writeItem(
  row: CsvRow,
  map: ColumnMap,
  options: ItemImportOptions,
  services: ImportServices,
  index: RecordIndex<Fields>,
): Promise<'created' | 'updated'> {
  const name = trimmedCell(row, map, 'name');
  const sku = trimmedCell(row, map, 'sku');
  const price = parseAmount(cellOf(row, map, 'price'));
  const description = trimmedCell(row, map, 'description');
  const vatPct = parseVatPct(cellOf(row, map, 'taxRate'));

  const found = options.mergeBySku && sku ? index.first('sku', sku) : undefined;
  if (found) {
    const patch = {
      name: name || found.name,
      price: price !== 0 ? price : found.price,
      description: description || found.description,
      vatPct,
    };
    await services.items.update(String(found.id), patch);
    index.replace(String(found.id), { ...found, ...patch });
    return 'updated';
  }
  const item = {
    id: newId(),
    sku,
    name,
    description,
    price,
    vatPct,
    unit: 'unidad',
    active: true,
    type: 'product',
    category: trimmedCell(row, map, 'category') || 'General',
  };
  await services.items.add(item);
  index.add(item);
  return 'created';
}
