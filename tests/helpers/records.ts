// Stored records for the browser and window suites, one builder per kind,
// each a whole record as the application writes it, with the given members
// laid over it, so a case names only the members it is about.
//
//   storedInvoice('inv-1', { status: 'paid', paidAmount: 121 })
//   storedInvoice('inv-2', { lines: [storedLine('l1', { price: 50 })] })   // totals follow the lines
//   storedContact('c-1', { name: 'Vidrios Norte SL' })
import { roundedTotals } from '../../ui/documents/totals';
import { newTemplateConfig } from '../../ui/templates/defaults';

export type Members = Record<string, unknown>;

/** A document line: one unit of 100 € at 21 % VAT, no discount or retention. */
export function storedLine(id: string, fields: Members = {}) {
  return {
    id,
    description: 'Servicio',
    quantity: 1,
    price: 100,
    vatPct: 21,
    discountPct: 0,
    retentionPct: 0,
    ...fields,
  };
}

type Line = ReturnType<typeof storedLine>;

// A document of one line of 100 € at 21 % (121 € in all), issued and sent
// without a client; the totals are those of its lines unless given.
function storedDocument(id: string, number: string, fields: Members) {
  const lines = (fields.lines as Line[] | undefined) ?? [storedLine(`${id}-l1`)];
  return {
    id,
    number,
    status: 'sent',
    contactId: '',
    date: '2026-03-02',
    dueDate: '2026-04-01',
    lines,
    notes: '',
    internalNotes: '',
    ...roundedTotals(lines),
    ...fields,
  };
}

/** An invoice as the editor stores it once issued. */
export function storedInvoice(id: string, fields: Members = {}) {
  return storedDocument(id, 'F2026-001', fields);
}

/** A quote as the editor stores it once issued. */
export function storedQuote(id: string, fields: Members = {}) {
  return storedDocument(id, 'P2026-001', fields);
}

/** A client as the contacts form stores it: every member, blank ones empty. */
export function storedContact(id: string, fields: Members = {}) {
  return {
    id,
    type: 'client',
    name: 'Cliente',
    nif: '',
    email: '',
    phone: '',
    address: '',
    city: '',
    zip: '',
    province: '',
    country: 'España',
    notes: '',
    ...fields,
  };
}

/** An expense of 10 € plus 21 % VAT paid by card, without a supplier. */
export function storedExpense(id: string, fields: Members = {}) {
  return {
    id,
    date: '2025-01-15',
    supplierId: '',
    category: 'Oficina',
    concept: 'Gasto',
    amount: 10,
    vatPct: 21,
    vatAmount: 2.1,
    total: 12.1,
    paymentMethod: 'card',
    paid: true,
    deductible: true,
    ...fields,
  };
}

/** A visual template as the template editor makes it, of the kind given in `type` (invoice by default). */
export function storedTemplate(id: string, fields: Members = {}) {
  const type = typeof fields.type === 'string' ? fields.type : 'invoice';
  return {
    id,
    name: 'Plantilla',
    type,
    isDefault: false,
    defaultVat: 21,
    defaultNotes: '',
    tags: [] as string[],
    config: newTemplateConfig(type),
    ...fields,
  };
}
