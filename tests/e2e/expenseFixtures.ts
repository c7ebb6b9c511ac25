// Shared by the browser and window suites of expenses: an expense as the page
// stores it, 10 € plus 21 % VAT paid by card, without a supplier, with the
// given members laid over it.
export function storedExpense(id: string, fields: Record<string, unknown> = {}) {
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
