// A book of a real size for the window suites, stored through the page's
// bridge from inside the page (a few writes in flight, one script per block),
// as fast as the host takes single writes.
import { storedContact, storedInvoice, storedLine } from '../helpers/records';
import { putAllInPage, type AppWindow } from './support';

export interface BookSize {
  invoices: number;
  clients: number;
}

const pad = (n: number) => String(n).padStart(4, '0');
const STAMP = 1700000000000;

const client = (i: number) =>
  storedContact(`book-c-${i}`, {
    name: `Cliente ${pad(i)}`,
    nif: `B${10000000 + i}`,
    email: `cliente${i}@example.es`,
    phone: `600${100000 + i}`,
    address: `Calle Mayor ${i}`,
    city: 'Sevilla',
    createdAt: STAMP + i,
    updatedAt: STAMP + i,
  });

// About 1 KB each: three lines, the last with a discount.
const invoice = (i: number, clients: number) =>
  storedInvoice(`book-f-${i}`, {
    number: `F2025-${pad(i)}`,
    date: `2025-${String(1 + (i % 12)).padStart(2, '0')}-15`,
    dueDate: '2025-12-31',
    status: ['draft', 'sent', 'paid'][i % 3],
    contactId: `book-c-${i % clients}`,
    notes: 'Trabajos del mes según presupuesto aceptado. Pago por transferencia a 30 días.',
    lines: [0, 1, 2].map((n) =>
      storedLine(`book-l-${i}-${n}`, {
        description: `Servicio de mantenimiento ${n} del periodo`,
        quantity: 1 + n,
        price: 45.5 + n,
        unit: 'hora',
        discountPct: n === 2 ? 10 : 0,
      }),
    ),
    createdAt: STAMP + i,
    updatedAt: STAMP + i,
  });

/** Stores the clients and the invoices of a book. */
export async function seedBook(app: AppWindow, size: BookSize): Promise<void> {
  await putAllInPage(
    app,
    'contacts',
    Array.from({ length: size.clients }, (_, i) => client(i)),
  );
  await putAllInPage(
    app,
    'invoices',
    Array.from({ length: size.invoices }, (_, i) => invoice(i, size.clients)),
  );
}
