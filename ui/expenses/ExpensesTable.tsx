// The expenses table. Only the rows in and near the view are drawn, so a
// list of thousands shows at once and a search redraws a handful of rows;
// the table tells screen readers how many rows it has and where each stands.
import { memo, type ReactNode } from 'react';
import { Paperclip, Pencil, Trash2 } from 'lucide-react';
import { Badge, Card, IconButton, ReadFailure, useWindowedRows } from '../kit';
import { formatAmount, formatEuro } from '../kit/formats';
import { localShortDate } from './dates';
import { supplierLabel } from './fields';
import type { ListedExpense, SupplierRef } from './types';

export interface ExpensesTableProps {
  expenses: readonly ListedExpense[];
  suppliers: readonly SupplierRef[];
  /** Whether the expenses list has answered; the empty line waits for it. */
  loaded: boolean;
  /** The host's text when the expenses could not be read: never shown as an empty list. */
  failure?: string | null;
  onEdit: (expense: ListedExpense) => void;
  onDelete: (expense: ListedExpense) => void;
  onDownloadReceipt: (expense: ListedExpense) => void;
}

const HEADINGS = ['Fecha', 'Proveedor / Concepto', 'Categoría', 'Estado', 'Base', 'Total', 'Adjunto', ''];

/** A row's height before it is measured: two lines of text and the cell padding. */
const ROW_HEIGHT = 66;

/** Rows not drawn, as one row of their height (a table's rows cannot be placed apart from it). */
function Space({ height }: { height: number }) {
  if (height <= 0) return null;
  return (
    <tr aria-hidden="true" className="ex-space">
      <td colSpan={HEADINGS.length} style={{ height }} />
    </tr>
  );
}

function ExpenseRow({
  expense,
  suppliers,
  onEdit,
  onDelete,
  onDownloadReceipt,
}: { expense: ListedExpense } & Omit<ExpensesTableProps, 'expenses' | 'loaded' | 'failure'>) {
  return (
    <>
      <td>
        <div>{localShortDate(expense.date ?? '')}</div>
        <div className="ex-cell__sub">{expense.paymentMethod ?? ''}</div>
      </td>
      <td>
        <div className="ex-cell__supplier">{supplierLabel(expense, suppliers)}</div>
        <div className="ex-cell__concept">{expense.concept ?? ''}</div>
      </td>
      <td>
        <Badge color="gray">{expense.category ?? ''}</Badge>
      </td>
      <td>
        {expense.paid === true ? <Badge color="green">Pagado</Badge> : <Badge color="red">Pendiente</Badge>}
      </td>
      <td className="mono nowrap">{formatAmount(expense.amount ?? 0)}</td>
      <td className="mono font-bold nowrap">{formatEuro(expense.total ?? 0)}</td>
      <td>
        {expense.receiptType !== null ? (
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
    </>
  );
}

function ExpensesTableView({ expenses, loaded, failure, ...row }: ExpensesTableProps) {
  const { listRef, rows, after, measure, onFocus, onBlur } = useWindowedRows<HTMLTableSectionElement>({
    count: expenses.length,
    estimatedRowHeight: ROW_HEIGHT,
  });
  return (
    <Card noHover className="ex-table-card">
      <div className="ex-table-scroll">
        <table className="table" aria-rowcount={expenses.length + 1}>
          <thead>
            <tr aria-rowindex={1}>
              {HEADINGS.map((h, i) => (
                <th key={i}>{h}</th>
              ))}
            </tr>
          </thead>
          <tbody ref={listRef} onFocus={onFocus} onBlur={onBlur}>
            {rows.map(({ index, spaceBefore }) => (
              <RowAt key={index} index={index} spaceBefore={spaceBefore} measure={measure}>
                <ExpenseRow expense={expenses[index]} {...row} />
              </RowAt>
            ))}
            <Space height={after} />
          </tbody>
        </table>
      </div>
      {failure ? (
        <ReadFailure what="los gastos" failure={failure} />
      ) : (
        loaded &&
        expenses.length === 0 && <p className="empty-state">No hay gastos registrados con estos filtros.</p>
      )}
    </Card>
  );
}

function RowAt({
  index,
  spaceBefore,
  measure,
  children,
}: {
  index: number;
  spaceBefore: number;
  measure: (node: HTMLElement | null) => void;
  children: ReactNode;
}) {
  return (
    <>
      <Space height={spaceBefore} />
      <tr ref={measure} data-index={index} aria-rowindex={index + 2} data-testid="expense-row">
        {children}
      </tr>
    </>
  );
}

/** Redraws only when its list, its suppliers or its actions change, not with every render of the page. */
export const ExpensesTable = memo(ExpensesTableView);
