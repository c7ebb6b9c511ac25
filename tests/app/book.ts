// A book of a real size for the window suites, stored through the page's
// bridge from inside the page (a few writes in flight, one script per block),
// as fast as the host takes single writes.
import type { AppWindow } from './support';

export interface BookSize {
  invoices: number;
  clients: number;
}

// Runs in the page: writes records `from` to `to` of one table, made by the
// named maker, 16 in flight.
const WRITE_BLOCK = `
  const [table, from, to, clients, done] = arguments;
  const pad = (n) => String(n).padStart(4, '0');
  const make = {
    contacts: (i) => ({
      id: 'book-c-' + i, type: 'client', name: 'Cliente ' + pad(i), nif: 'B' + String(10000000 + i),
      email: 'cliente' + i + '@example.es', phone: '600' + String(100000 + i), address: 'Calle Mayor ' + i,
      city: 'Sevilla', createdAt: 1700000000000 + i, updatedAt: 1700000000000 + i,
    }),
    invoices: (i) => ({
      id: 'book-f-' + i, number: 'F2025-' + pad(i), date: '2025-' + String(1 + (i % 12)).padStart(2, '0') + '-15',
      dueDate: '2025-12-31', status: ['draft', 'sent', 'paid'][i % 3], contactId: 'book-c-' + (i % clients),
      templateId: null, notes: 'Trabajos del mes según presupuesto aceptado. Pago por transferencia a 30 días.',
      lines: [0, 1, 2].map((n) => ({
        id: 'book-l-' + i + '-' + n, description: 'Servicio de mantenimiento ' + n + ' del periodo',
        quantity: 1 + n, price: 45.5 + n, unit: 'hora', vatPct: 21, discountPct: n === 2 ? 10 : 0, retentionPct: 0,
      })),
      subtotal: 264.95, vatTotal: 55.64, retentionTotal: 0, total: 320.59,
      createdAt: 1700000000000 + i, updatedAt: 1700000000000 + i,
    }),
  }[table];
  let next = from;
  const write = async () => {
    while (next < to) {
      const data = make(next++);
      await window.__BRENVALDO_BRIDGE__.invoke('db_put', { table, id: data.id, data });
    }
  };
  Promise.all(Array.from({ length: 16 }, write)).then(() => done(true), (e) => done(String(e)));
`;

async function writeTable(app: AppWindow, table: 'contacts' | 'invoices', count: number, clients: number) {
  for (let from = 0; from < count; from += 500) {
    const outcome = await app.executeAsync(WRITE_BLOCK, table, from, Math.min(from + 500, count), clients);
    if (outcome !== true) throw new Error(`storing ${table} from ${from}: ${String(outcome)}`);
  }
}

/** Stores the clients and the invoices (about 1 KB each, three lines) of a book. */
export async function seedBook(app: AppWindow, size: BookSize): Promise<void> {
  await writeTable(app, 'contacts', size.clients, size.clients);
  await writeTable(app, 'invoices', size.invoices, size.clients);
}
