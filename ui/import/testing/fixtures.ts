// Files made by the tests themselves: picked files, ZIP archives (also
// hostile ones) and text in other encodings.
import { zipSync, type Zippable } from 'fflate';

export function fileOf(name: string, content: string | Uint8Array): File {
  const part = typeof content === 'string' ? new TextEncoder().encode(content) : content;
  return new File([part as BlobPart], name);
}

export function jsonFile(name: string, value: unknown): File {
  return fileOf(name, JSON.stringify(value));
}

/** A ZIP archive of the entries (texts are written as UTF-8). */
export function zipOf(entries: Record<string, string | Uint8Array>, level: 0 | 6 = 6): Uint8Array {
  const zippable: Zippable = {};
  for (const [name, content] of Object.entries(entries)) {
    zippable[name] = [typeof content === 'string' ? new TextEncoder().encode(content) : content, { level }];
  }
  return zipSync(zippable);
}

/** The archive with every entry's declared inflated size set to `size` (and stored entries marked deflated). */
export function withDeclaredSize(zip: Uint8Array, size: number): Uint8Array {
  const out = zip.slice();
  const view = new DataView(out.buffer);
  for (let i = 0; i + 46 <= out.length; i++) {
    if (view.getUint32(i, true) === 0x02014b50) {
      view.setUint16(i + 10, 8, true);
      view.setUint32(i + 24, size, true);
    } else if (view.getUint32(i, true) === 0x04034b50) {
      view.setUint16(i + 8, 8, true);
      view.setUint32(i + 22, size, true);
    }
  }
  return out;
}

/** Windows-1252 bytes of a text made of Latin-1 letters (what Excel writes for a Spanish CSV). */
export function windows1252(text: string): Uint8Array {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code > 0xff) throw new Error('not a Latin-1 text');
    bytes[i] = code;
  }
  return bytes;
}

/** UTF-16 bytes of a text with its byte-order mark (a spreadsheet's "Unicode text"). */
export function utf16(text: string, order: 'le' | 'be'): Uint8Array {
  const bytes = new Uint8Array(2 + text.length * 2);
  const view = new DataView(bytes.buffer);
  view.setUint16(0, 0xfeff, order === 'le');
  for (let i = 0; i < text.length; i++) view.setUint16(2 + i * 2, text.charCodeAt(i), order === 'le');
  return bytes;
}

/** A full version-3 backup: one or more records in each of the 15 tables. */
export function fullBackup(): Record<string, unknown> {
  return {
    version: 3,
    timestamp: 1760000000000,
    settings: [{ id: 'default', companyName: 'Taller Sur SL', defaultVat: '21', updatedAt: 1760000000001 }],
    contacts: [
      { id: 'c-1', type: 'client', name: 'Ana Ruiz', nif: 'B12345678', createdAt: 1, updatedAt: 2 },
      { id: 'c-2', type: 'client', name: 'Luz Mar', createdAt: 3, updatedAt: 4 },
      { id: 'c-3', type: 'supplier', name: 'Papelería Sol', createdAt: 5, updatedAt: 6 },
    ],
    items: [
      { id: 'i-1', name: 'Hora de taller', price: 40, vatPct: 21, unit: 'hora', createdAt: 7, updatedAt: 8 },
    ],
    invoices: [
      {
        id: 'f-1',
        number: 'F2026-001',
        date: '2026-01-10',
        status: 'sent',
        contactId: 'c-1',
        lines: [
          {
            id: 'l-1',
            description: 'Reparación',
            quantity: 2,
            price: 40,
            vatPct: 21,
            discountPct: 0,
            retentionPct: 0,
          },
        ],
        notes: '',
        baseTotal: 80,
        vatTotal: 16.8,
        retentionTotal: 0,
        grandTotal: 96.8,
        updatedAt: 9,
      },
    ],
    quotes: [
      { id: 'p-1', number: 'P2026-001', date: '2026-01-05', status: 'accepted', lines: [], updatedAt: 10 },
    ],
    expenses: [{ id: 'e-1', concept: 'Luz', amount: 50, date: '2026-01-03', createdAt: 11, updatedAt: 12 }],
    payments: [{ id: 'pay-1', invoiceId: 'f-1', amount: 96.8, createdAt: 13, updatedAt: 14 }],
    templates: [{ id: 't-1', type: 'invoice', isDefault: true, config: { blocks: [] } }],
    recurringInvoices: [
      { id: 'ri-1', active: true, updatedAt: 15 },
      { id: 'ri-2', active: false, updatedAt: 16 },
    ],
    recurringQuotes: [{ id: 'rq-1', active: true, updatedAt: 17 }],
    counters: [{ id: 'invoice-2026', key: 'invoice-2026', value: 1 }],
    inboxThreads: [{ id: 'th-1', partyId: 'c-1', updatedAt: 18 }],
    inboxMessages: [{ id: 'm-1', threadId: 'th-1', status: 'draft', createdAt: 19, updatedAt: 20 }],
    inboxTemplates: [{ id: 'it-1', createdAt: 21, updatedAt: 22 }],
    emailTemplates: [{ id: 'et-1', name: 'Factura', blocks: [], createdAt: 23, updatedAt: 24 }],
  };
}
