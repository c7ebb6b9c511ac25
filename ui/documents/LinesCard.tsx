// The lines card: toolbar, the lines table and its inputs.
import { useId } from 'react';
import { Package, Plus, Trash } from 'lucide-react';
import { Button, Card, DecimalInput } from '../kit';
import type { EditorItem, LineField } from './editorForm';
import { formatAmount } from '../kit/formats';
import { lineBase } from './totals';
import type { DocumentLine } from './types';

interface LinesCardProps {
  lines: DocumentLine[];
  items: EditorItem[];
  locked: boolean;
  onChange: (index: number, field: LineField, value: string | number) => void;
  /** Told whether a line's amount field holds a readable number. */
  onValidity: (lineId: string, field: LineField, readable: boolean) => void;
  onRemove: (index: number) => void;
  onAddEmpty: () => void;
  onOpenCatalog: () => void;
}

const NUMBER_FIELDS: { field: LineField; label: string }[] = [
  { field: 'quantity', label: 'Cant.' },
  { field: 'price', label: 'Precio' },
  { field: 'discountPct', label: 'Desc%' },
  { field: 'vatPct', label: 'IVA%' },
];

export function LinesCard({
  lines,
  items,
  locked,
  onChange,
  onValidity,
  onRemove,
  ...props
}: LinesCardProps) {
  const listId = useId();
  return (
    <Card noHover className="doc-card">
      <div className="flex items-center justify-between mb-4">
        <h2 className="doc-card__heading">Conceptos</h2>
        {!locked && (
          <div className="flex row-2">
            <Button variant="secondary" size="sm" onClick={props.onOpenCatalog}>
              <Package size={14} aria-hidden="true" />
              <span> Catálogo</span>
            </Button>
            <Button variant="secondary" size="sm" onClick={props.onAddEmpty}>
              <Plus size={14} aria-hidden="true" />
              <span> Línea Vacía</span>
            </Button>
          </div>
        )}
      </div>
      {lines.length === 0 ? (
        <p className="empty-state">Añade conceptos a la factura para comenzar.</p>
      ) : (
        <table className="table doc-lines">
          <thead>
            <tr>
              <th>#</th>
              <th>Descripción</th>
              {NUMBER_FIELDS.map((f) => (
                <th key={f.field}>{f.label}</th>
              ))}
              <th className="text-right">Total</th>
              <th aria-label="Acciones" />
            </tr>
          </thead>
          <tbody>
            {lines.map((line, index) => (
              <tr key={line.id} data-testid="line-row">
                <td className="text-muted">{index + 1}</td>
                <td>
                  <input
                    className="doc-cell doc-cell--text"
                    placeholder="Descripción"
                    aria-label="Descripción"
                    list={listId}
                    value={line.description ?? ''}
                    readOnly={locked}
                    onChange={(e) => onChange(index, 'description', e.target.value)}
                  />
                </td>
                {NUMBER_FIELDS.map((f) => (
                  <td key={f.field}>
                    <DecimalInput
                      className="doc-cell doc-cell--number"
                      aria-label={f.label}
                      value={line[f.field]}
                      readOnly={locked}
                      onValue={(n) => onChange(index, f.field, n)}
                      onValidity={(readable) => onValidity(line.id, f.field, readable)}
                    />
                  </td>
                ))}
                <td className="text-right font-medium nowrap" data-testid="line-total">
                  {formatAmount(lineBase(line))}€
                </td>
                <td>
                  {!locked && (
                    <button
                      type="button"
                      className="doc-icon-btn doc-icon-btn--danger"
                      aria-label="Eliminar línea"
                      onClick={() => onRemove(index)}
                    >
                      <Trash size={16} aria-hidden="true" />
                    </button>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <datalist id={listId}>
        {items.map((item) => (
          <option key={item.id} value={item.name} />
        ))}
      </datalist>
    </Card>
  );
}
