import { Download, Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { contactsApi, expensesApi } from '../data/api';
import { saveDataUrl } from '../data/fileSave';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { Button, showToast } from '../kit';
import type { Contact } from '../contacts';
import { ExpenseFormModal } from './ExpenseFormModal';
import { ExpensesTable } from './ExpensesTable';
import { FilterCard } from './FilterCard';
import { TotalsCards } from './TotalsCards';
import { exportExpensesCsv } from './exportCsv';
import { categoryChoices, filterExpenses, NO_FILTERS } from './filters';
import { expenseChanges, type ExpenseFormValues } from './form';
import { readFileAsDataUrl } from './readReceipt';
import { RECEIPT_TOO_LARGE, receiptChoice, receiptDownload } from './receipt';
import { expenseTotals } from './totals';
import type { StoredExpense } from './types';
import './expenses.css';

const NONE: never[] = [];

/** The form state: closed, or open on an expense (null when recording a new one). */
type FormState = { expense: StoredExpense | null } | null;

/** Purchases and received invoices at "/expenses". */
export default function ExpensesPage() {
  const suppliers = useQuery(() => contactsApi.byType<Contact>('supplier'), [], ['contacts']) ?? NONE;
  const stored = useQuery(() => expensesApi.all<StoredExpense>(), [], ['expenses']);
  const expenses = stored ?? NONE;
  const [filters, setFilters] = useState(NO_FILTERS);
  const [form, setForm] = useState<FormState>(null);

  const shown = useMemo(() => filterExpenses(expenses, filters, suppliers), [expenses, filters, suppliers]);
  const categories = useMemo(() => categoryChoices(expenses), [expenses]);
  const totals = useMemo(() => expenseTotals(shown), [shown]);

  async function save(values: ExpenseFormValues, file: File | null): Promise<void> {
    const editing = form?.expense ?? null;
    const choice = receiptChoice(file);
    if (choice === 'too-large') {
      showToast(RECEIPT_TOO_LARGE, 'error');
      return;
    }
    const chosen = choice === 'read' && file ? await readFileAsDataUrl(file) : undefined;
    if (chosen === null) {
      showToast('Error al guardar', 'error');
      return;
    }
    const now = Date.now();
    const changes = expenseChanges(values, { chosen, stored: editing?.attachment }, now);
    try {
      if (editing) await expensesApi.update(editing.id, changes);
      else await expensesApi.add({ id: newId(), createdAt: now, ...changes });
    } catch (e) {
      console.error('[expenses] save failed:', e);
      showToast('Error al guardar', 'error');
      return;
    }
    showToast(editing ? 'Gasto actualizado' : 'Gasto registrado', 'success');
    setForm(null);
  }

  async function remove(expense: StoredExpense) {
    if (!window.confirm('¿Eliminar este gasto?')) return;
    try {
      await expensesApi.delete(expense.id);
    } catch (e) {
      console.error('[expenses] delete failed:', e);
      return;
    }
    showToast('Gasto eliminado', 'success');
  }

  async function downloadReceipt(expense: StoredExpense) {
    const download = receiptDownload(
      expense.attachment,
      typeof expense.date === 'string' ? expense.date : '',
    );
    if (!download) return;
    try {
      await saveDataUrl(download.fileName, download.dataUrl);
    } catch (e) {
      console.error('[expenses] receipt download failed:', e);
    }
  }

  async function exportCsv() {
    try {
      await exportExpensesCsv(shown, suppliers);
    } catch (e) {
      console.error('[expenses] export failed:', e);
    }
  }

  return (
    <div className="ex-page">
      <div className="page-header">
        <div>
          <h1 className="page-title">Gastos</h1>
          <p className="page-subtitle">Registro de compras y facturas recibidas</p>
        </div>
        <div className="ex-header__buttons">
          <Button variant="secondary" disabled={shown.length === 0} onClick={() => void exportCsv()}>
            <Download size={18} aria-hidden="true" /> Exportar CSV
          </Button>
          <Button onClick={() => setForm({ expense: null })}>
            <Plus size={18} aria-hidden="true" /> Registrar Gasto
          </Button>
        </div>
      </div>

      <FilterCard filters={filters} onChange={setFilters} suppliers={suppliers} categories={categories} />
      <TotalsCards totals={totals} />
      <ExpensesTable
        expenses={shown}
        suppliers={suppliers}
        loaded={stored !== undefined}
        onEdit={(expense) => setForm({ expense })}
        onDelete={(expense) => void remove(expense)}
        onDownloadReceipt={(expense) => void downloadReceipt(expense)}
      />

      {form && (
        <ExpenseFormModal
          expense={form.expense}
          suppliers={suppliers}
          onClose={() => setForm(null)}
          onSave={save}
        />
      )}
    </div>
  );
}
