// What a CSV column can feed: the fields of each entity, the words that let a
// column name stand for a field, and the automatic column mapping.

export type ImportEntity = 'contacts' | 'invoices' | 'quotes' | 'items' | 'expenses';

export interface ImportField {
  key: string;
  label: string;
  /** The fields a user is expected to map; nothing checks the mark. */
  required: boolean;
}

/** Field key → CSV column name; a key without entry is not read. Made without a prototype. */
export type ColumnMap = Record<string, string>;

const field = (key: string, label: string, required = false): ImportField => ({ key, label, required });

const documentFields = (numberLabel: string): ImportField[] => [
  field('number', numberLabel, true),
  field('date', 'Fecha', true),
  field('clientName', 'Nombre Cliente', true),
  field('total', 'Importe Total', true),
  field('description', 'Descripción / Concepto'),
  field('notes', 'Notas'),
];

export const importFieldSchema: Record<ImportEntity, ImportField[]> = {
  contacts: [
    field('name', 'Nombre / Razón Social', true),
    field('email', 'Email'),
    field('phone', 'Teléfono'),
    field('taxId', 'NIF / CIF / Tax ID'),
    field('address', 'Dirección'),
    field('city', 'Ciudad'),
    field('zip', 'Código Postal'),
    field('country', 'País'),
    field('notes', 'Notas'),
  ],
  invoices: documentFields('Número Factura'),
  quotes: documentFields('Número Presupuesto'),
  items: [
    field('name', 'Nombre Artículo', true),
    field('price', 'Precio', true),
    field('taxRate', 'IVA %', true),
    field('sku', 'Referencia / SKU'),
    field('description', 'Descripción'),
  ],
  expenses: [
    field('concept', 'Concepto / Descripción', true),
    field('amount', 'Base Imponible', true),
    field('date', 'Fecha', true),
    field('category', 'Categoría'),
    field('provider', 'Nombre Proveedor'),
  ],
};

/** Document columns beyond the schema: how the client is found, and the line values. */
export const documentClientFields: ImportField[] = [
  field('clientNif', 'NIF Cliente'),
  field('clientEmail', 'Email Cliente'),
];

export const documentLineFields: ImportField[] = [
  field('lineDescription', 'Descripción de Línea'),
  field('lineQuantity', 'Cantidad'),
  field('linePrice', 'Precio Unitario'),
  field('lineTax', 'IVA % de Línea'),
  field('lineDiscount', 'Descuento %'),
];

/** The fields of a separate lines file: the column that names each line's document, then the line values. */
export const linesFileFields: ImportField[] = [
  field('linkId', 'Documento de la Línea', true),
  ...documentLineFields,
];

export const fieldSynonyms: Readonly<Record<string, readonly string[]>> = Object.freeze(
  Object.assign(Object.create(null), {
    name: ['nombre', 'razonsocial', 'client', 'company', 'empresa', 'cliente'],
    taxId: ['nif', 'cif', 'tax', 'vat', 'identificacion', 'dni'],
    email: ['correo', 'e-mail', 'mail'],
    phone: ['telefono', 'tel', 'mobile', 'movil', 'phone'],
    address: ['direccion', 'address', 'calle', 'domicilio'],
    city: ['poblacion', 'ciudad', 'city', 'localidad'],
    zip: ['codigopostal', 'cp', 'zip', 'postalcode'],
    country: ['pais', 'country', 'nacion'],
    number: ['numero', 'num', 'ref', 'id'],
    date: ['fecha', 'dia'],
    total: ['importe', 'base', 'monto', 'total', 'precio', 'amount'],
    description: ['concepto', 'descripcion', 'description', 'detalle'],
    clientNif: ['nif', 'cif', 'dni'],
    clientEmail: ['correo', 'e-mail', 'mail'],
    lineDescription: ['concepto', 'descripcion', 'description', 'detalle'],
    lineQuantity: ['cantidad', 'unidades', 'quantity', 'qty'],
    linePrice: ['precio', 'price'],
    lineTax: ['iva', 'vat', 'impuesto'],
    lineDiscount: ['descuento', 'dto', 'discount'],
    linkId: ['numero', 'num', 'factura', 'presupuesto', 'documento', 'ref'],
  }),
);

/** Lower case, accents removed, only a-z and 0-9 kept: "Código Postal" is codigopostal. */
export function normalizeHeader(text: string): string {
  return String(text)
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]/g, '');
}

export function headerMatchesField(header: string, key: string, label: string): boolean {
  const h = normalizeHeader(header);
  if (h === normalizeHeader(key) || h === normalizeHeader(label)) return true;
  const synonyms = Object.prototype.hasOwnProperty.call(fieldSynonyms, key) ? fieldSynonyms[key] : [];
  return synonyms.some((synonym) => h.includes(normalizeHeader(synonym)));
}

/** For each field in order, the first column (in file order) that matches it; one column may feed several fields. */
export function autoMapFields(headers: readonly string[], fields: readonly ImportField[]): ColumnMap {
  const map = Object.create(null) as ColumnMap;
  for (const { key, label } of fields) {
    const column = headers.find((header) => headerMatchesField(header, key, label));
    if (column !== undefined) map[key] = column;
  }
  return map;
}

export function autoMapColumns(headers: readonly string[], entity: ImportEntity): ColumnMap {
  return autoMapFields(headers, importFieldSchema[entity]);
}

/** The cell of a field in a row, through the column map; own properties only, so no column name reaches a prototype. */
export function cellOf(row: Record<string, unknown>, map: ColumnMap, key: string): string | undefined {
  if (!Object.prototype.hasOwnProperty.call(map, key)) return undefined;
  const column = map[key];
  if (!Object.prototype.hasOwnProperty.call(row, column)) return undefined;
  const value = row[column];
  return value === undefined || value === null ? undefined : String(value);
}

/** The cell's text trimmed; the empty text when the field is unmapped or the cell missing. */
export function trimmedCell(row: Record<string, unknown>, map: ColumnMap, key: string): string {
  return (cellOf(row, map, key) ?? '').trim();
}
