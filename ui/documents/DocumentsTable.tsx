// The list tab's table. Rows are drawn a page at a time as the user scrolls,
// so a list of thousands of documents shows its first rows at once.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Pencil, Trash } from 'lucide-react';
import { Badge, Card, ReadFailure } from '../kit';
import { formatEuro, shortDate } from '../kit/formats';
import type { ListRow } from './listSearch';
import { statusBadge, type ListedDocument } from './types';

/** Rows drawn at once; the next as many come when the end of the list scrolls into view. */
export const PAGE_ROWS = 40;

interface DocumentsTableProps {
  rows: readonly ListRow[] | undefined;
  /** The host's text when the documents could not be read: never shown as an empty list. */
  failure?: string | null;
  onOpen: (doc: ListedDocument) => void;
  onDelete: (doc: ListedDocument) => void;
  /** The drawn page starts again from the top when this changes (the search text). */
  resetKey: unknown;
}

function useGrowingPage(total: number, resetKey: unknown) {
  const [shown, setShown] = useState(PAGE_ROWS);
  const sentinel = useRef<HTMLTableRowElement | null>(null);
  useEffect(() => setShown(PAGE_ROWS), [resetKey]);
  useEffect(() => {
    const node = sentinel.current;
    if (!node || shown >= total || typeof IntersectionObserver === 'undefined') return undefined;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((e) => e.isIntersecting)) setShown((n) => n + PAGE_ROWS);
    });
    observer.observe(node);
    return () => observer.disconnect();
  }, [shown, total]);
  return { shown, sentinel };
}

/** An icon button inside a row; its click does not also open the row. */
export function RowAction(props: {
  label: string;
  danger?: boolean;
  disabled?: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      className={`doc-icon-btn${props.danger ? ' doc-icon-btn--danger' : ''}`}
      aria-label={props.label}
      title={props.label}
      disabled={props.disabled}
      onClick={(e) => {
        e.stopPropagation();
        props.onClick();
      }}
    >
      {props.children}
    </button>
  );
}

export function DocumentsTable({ rows, failure, onOpen, onDelete, resetKey }: DocumentsTableProps) {
  const list = rows ?? [];
  const { shown, sentinel } = useGrowingPage(list.length, resetKey);
  return (
    <Card noHover className="doc-list">
      <table className="table">
        <thead>
          <tr>
            <th>Número</th>
            <th>Fecha</th>
            <th>Cliente</th>
            <th>Estado</th>
            <th className="text-right">Total</th>
            <th aria-label="Acciones" />
          </tr>
        </thead>
        <tbody>
          {list.slice(0, shown).map(({ doc, clientName }, place) => {
            const badge = statusBadge(String(doc.status ?? ''));
            // Rows are kept by place: a keystroke gives the drawn rows other
            // documents instead of building new rows, so a row keeps no state.
            return (
              <tr
                key={place}
                className="doc-list__row"
                data-testid="document-row"
                onClick={() => onOpen(doc)}
              >
                <td className="font-medium text-strong nowrap">{doc.number}</td>
                <td>{shortDate(doc.date)}</td>
                <td>{clientName ?? 'Sin asignar'}</td>
                <td>
                  <Badge color={badge.color}>{badge.label}</Badge>
                </td>
                <td className="text-right font-semibold nowrap">{formatEuro(doc.grandTotal)}</td>
                <td className="text-right">
                  <RowAction label="Editar" onClick={() => onOpen(doc)}>
                    <Pencil size={16} aria-hidden="true" />
                  </RowAction>
                  <RowAction label="Eliminar" danger onClick={() => onDelete(doc)}>
                    <Trash size={16} aria-hidden="true" />
                  </RowAction>
                </td>
              </tr>
            );
          })}
          {shown < list.length && (
            <tr ref={sentinel} className="doc-list__more">
              <td colSpan={6} />
            </tr>
          )}
        </tbody>
      </table>
      {failure ? (
        <ReadFailure what="los documentos" failure={failure} />
      ) : (
        rows !== undefined &&
        list.length === 0 && <p className="empty-state">No hay documentos que mostrar.</p>
      )}
    </Card>
  );
}
