import { Paperclip, Pencil, Trash2 } from 'lucide-react';
import { Badge, Card, IconButton } from '../kit';
import { formatAmount, formatEuro } from '../documents';
import { localShortDate } from './dates';
import { numberField, supplierLabel, textField } from './fields';
import { hasReceipt } from './receipt';
import type { StoredExpense, SupplierRef } from './types';

export interface ExpensesTableProps {
  expenses: readonly StoredExpense[];
  suppliers: readonly SupplierRef[];
  /** Whether the expenses list has answered; the empty line waits for it. */
  loaded: boolean;
  onEdit: (expense: StoredExpense) => void;
  onDelete: (expense: StoredExpense) => void;
  onDownloadReceipt: (expense: StoredExpense) => void;
}

const HEADINGS = ['Fecha', 'Proveedor / Concepto', 'Categoría', 'Estado', 'Base', 'Total', 'Adjunto', ''];

export function ExpensesTable({
  expenses,
  suppliers,
  loaded,
  onEdit,
  onDelete,
  onDownloadReceipt,
}: ExpensesTableProps) {
  return (
    <Card noHover className="ex-table-card">
      <div className="ex-table-scroll">
        <table className="table">
          <thead>
            <tr>
              {HEADINGS.map((h, i) => (
                <th key={i}>{h}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {expenses.map((expense) => (
              <tr key={expense.id} data-testid="expense-row">
                <td>
                  <div>{localShortDate(textField(expense.date))}</div>
                  <div className="ex-cell__sub">{textField(expense.paymentMethod)}</div>
                </td>
                <td>
                  <div className="ex-cell__supplier">{supplierLabel(expense, suppliers)}</div>
                  <div className="ex-cell__concept">{textField(expense.concept)}</div>
                </td>
                <td>
                  <Badge color="gray">{textField(expense.category)}</Badge>
                </td>
                <td>
                  {expense.paid === true ? (
                    <Badge color="green">Pagado</Badge>
                  ) : (
                    <Badge color="red">Pendiente</Badge>
                  )}
                </td>
                <td className="mono">{formatAmount(numberField(expense.amount))}</td>
                <td className="mono font-bold">{formatEuro(numberField(expense.total))}</td>
                <td>
                  {hasReceipt(expense.attachment) ? (
                    <button
                      type="button"
                      className="ex-receipt"
                      title="Descargar Recibo"
                      aria-label="Descargar Recibo"
                      onClick={() => onDownloadReceipt(expense)}
                    >
                      <Paperclip size={16} aria-hidden="true" />
                    </button>
                  ) : (
                    '-'
                  )}
                </td>
                <td>
                  <div className="ex-actions">
                    <IconButton tone="blue" label="Editar" onClick={() => onEdit(expense)}>
                      <Pencil size={16} aria-hidden="true" />
                    </IconButton>
                    <IconButton tone="red" label="Eliminar" onClick={() => onDelete(expense)}>
                      <Trash2 size={16} aria-hidden="true" />
                    </IconButton>
                  </div>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {loaded && expenses.length === 0 && (
        <p className="empty-state">No hay gastos registrados con estos filtros.</p>
      )}
    </Card>
  );
}
