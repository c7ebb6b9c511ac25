import { Download, Plus } from 'lucide-react';
import { useCallback, useDeferredValue, useMemo, useState } from 'react';
import { contactsApi, expensesApi } from '../data/api';
import { saveDataUrl } from '../data/fileSave';
import { useQueryAnswer } from '../data/useQuery';
import { newId } from '../data/uuid';
import { Button, ReadFailure, showToast } from '../kit';
import { ExpenseFormModal } from './ExpenseFormModal';
import { ExpensesTable } from './ExpensesTable';
import { FilterCard } from './FilterCard';
import { TotalsCards } from './TotalsCards';
import { exportExpensesCsv } from './exportCsv';
import { categoryChoices, filterIndexed, indexExpenses, NO_FILTERS } from './filters';
import { expenseChanges, type ExpenseFormValues } from './form';
import { listExpenses } from './listRead';
import { readFileAsDataUrl, readFileHead } from './readReceipt';
import {
  RECEIPT_NOT_ALLOWED,
  RECEIPT_TOO_LARGE,
  receiptChoice,
  receiptDownload,
  receiptMediaType,
  withMediaType,
} from './receipt';
import { expenseTotals } from './totals';
import type { ListedExpense, StoredExpense } from './types';
import './expenses.css';

const NONE: never[] = [];

/** The form state: closed, or open on an expense as stored (null when recording a new one). */
type FormState = { expense: StoredExpense | null } | null;

/**
 * The chosen receipt as it is stored: a data URL carrying the media type its
 * bytes tell; undefined for none chosen, an error toast's text when refused.
 */
async function chosenReceipt(file: File | null): Promise<{ dataUrl?: string } | { refused: string }> {
  const choice = receiptChoice(file);
  if (choice === 'too-large') return { refused: RECEIPT_TOO_LARGE };
  if (choice === 'keep' || !file) return {};
  const head = await readFileHead(file);
  if (head === null) return { refused: 'Error al guardar' };
  const mediaType = receiptMediaType(head);
  if (mediaType === null) return { refused: RECEIPT_NOT_ALLOWED };
  const dataUrl = await readFileAsDataUrl(file);
  return dataUrl === null ? { refused: 'Error al guardar' } : { dataUrl: withMediaType(dataUrl, mediaType) };
}

/** Purchases and received invoices at "/expenses". */
export default function ExpensesPage() {
  const supplierRead = useQueryAnswer(() => contactsApi.byTypeOrThrow('supplier'), [], ['contacts']);
  const suppliers = supplierRead.value ?? NONE;
  const { value: stored, failure } = useQueryAnswer(listExpenses, [], ['expenses']);
  const expenses = stored ?? NONE;
  const [filters, setFilters] = useState(NO_FILTERS);
  const [form, setForm] = useState<FormState>(null);

  // The filter keys are made once per list; the shown rows follow the typing behind it.
  const index = useMemo(() => indexExpenses(expenses, suppliers), [expenses, suppliers]);
  const shownFilters = useDeferredValue(filters);
  const shown = useMemo(() => filterIndexed(index, shownFilters), [index, shownFilters]);
  const categories = useMemo(() => categoryChoices(expenses), [expenses]);
  const totals = useMemo(() => expenseTotals(shown), [shown]);

  async function save(values: ExpenseFormValues, file: File | null): Promise<void> {
    const editing = form?.expense ?? null;
    const receipt = await chosenReceipt(file);
    if ('refused' in receipt) {
      showToast(receipt.refused, 'error');
      return;
    }
    const chosen = receipt.dataUrl;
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

  const remove = useCallback(async (expense: ListedExpense) => {
    if (!window.confirm('¿Eliminar este gasto?')) return;
    try {
      await expensesApi.delete(expense.id);
    } catch (e) {
      console.error('[expenses] delete failed:', e);
      return;
    }
    showToast('Gasto eliminado', 'success');
  }, []);

  // The list holds no receipts: a download and an edit read the whole expense by id.
  const downloadReceipt = useCallback(async (expense: ListedExpense) => {
    try {
      const whole = await expensesApi.get(expense.id);
      const download = whole && receiptDownload(whole.attachment, whole.date ?? '');
      if (download) await saveDataUrl(download.fileName, download.dataUrl);
    } catch (e) {
      console.error('[expenses] receipt download failed:', e);
    }
  }, []);

  const edit = useCallback(async (expense: ListedExpense) => {
    const whole = await expensesApi.get(expense.id);
    if (whole) setForm({ expense: whole });
    else console.error('[expenses] the expense to edit could not be read:', expense.id);
  }, []);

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
          <Button
            variant="secondary"
            disabled={shown.length === 0 || failure !== null}
            onClick={() => void exportCsv()}
          >
            <Download size={18} aria-hidden="true" /> Exportar CSV
          </Button>
          <Button onClick={() => setForm({ expense: null })}>
            <Plus size={18} aria-hidden="true" /> Registrar Gasto
          </Button>
        </div>
      </div>

      <FilterCard filters={filters} onChange={setFilters} suppliers={suppliers} categories={categories} />
      {supplierRead.failure && <ReadFailure what="los proveedores" failure={supplierRead.failure} />}
      <TotalsCards totals={failure ? null : totals} />
      <ExpensesTable
        expenses={shown}
        suppliers={suppliers}
        loaded={stored !== undefined}
        failure={failure}
        onEdit={edit}
        onDelete={remove}
        onDownloadReceipt={downloadReceipt}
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
