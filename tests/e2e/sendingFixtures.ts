// Shared by the browser and window suites of sending: a client with a phone
// and an issued document of 121.00 (100 at 21 %).
export const ana = { id: 'c-ana', type: 'client', name: 'Ana Ruiz', phone: '+34 600-11 22 33' };

export function issued(id: string, kind: 'F' | 'P', contactId: string, fields: object = {}) {
  return {
    id,
    number: `${kind}2026-001`,
    date: '2026-03-05',
    dueDate: '2026-04-04',
    status: 'sent',
    contactId,
    lines: [
      {
        id: `${id}-l1`,
        description: 'Diseño web',
        quantity: 1,
        price: 100,
        vatPct: 21,
        discountPct: 0,
        retentionPct: 0,
      },
    ],
    notes: '',
    baseTotal: 100,
    vatTotal: 21,
    retentionTotal: 0,
    grandTotal: 121,
    ...fields,
  };
}
