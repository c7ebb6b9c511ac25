// The lines card: toolbar, the lines table and its inputs. Each row is drawn
// apart and only again when its own line, position or lock changes, so a key
// typed in one line redraws that line alone, not every line of a long document.
import { memo, useId } from 'react';
import { Package, Plus, Trash } from 'lucide-react';
import { Button, Card, DecimalInput } from '../kit';
import type { EditorItem, LineField } from './editorForm';
import { formatAmount } from '../kit/formats';
import { lineBase } from './totals';
import type { DocumentLine } from './types';

/** What a row tells the editor; the editor keeps these the same from one key to the next. */
export interface LineHandlers {
  onChange: (index: number, field: LineField, value: string | number) => void;
  /** Told whether a line's amount field holds a readable number. */
  onValidity: (lineId: string, field: LineField, readable: boolean) => void;
  onRemove: (index: number) => void;
}

interface LinesCardProps extends LineHandlers {
  lines: DocumentLine[];
  items: EditorItem[];
  locked: boolean;
  onAddEmpty: () => void;
  onOpenCatalog: () => void;
}

const NUMBER_FIELDS: { field: LineField; label: string }[] = [
  { field: 'quantity', label: 'Cant.' },
  { field: 'price', label: 'Precio' },
  { field: 'discountPct', label: 'Desc%' },
  { field: 'vatPct', label: 'IVA%' },
];

interface LineRowProps extends LineHandlers {
  line: DocumentLine;
  index: number;
  locked: boolean;
  /** The id of the datalist of item names the description suggests from. */
  listId: string;
}

const LineRow = memo(function LineRow({
  line,
  index,
  locked,
  listId,
  onChange,
  onValidity,
  onRemove,
}: LineRowProps) {
  return (
    <tr data-testid="line-row">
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
  );
});

/** The item names a description suggests; drawn again only when the items change. */
const ItemNames = memo(function ItemNames({ id, items }: { id: string; items: EditorItem[] }) {
  return (
    <datalist id={id}>
      {items.map((item) => (
        <option key={item.id} value={item.name} />
      ))}
    </datalist>
  );
});

export function LinesCard({
  lines,
  items,
  locked,
  onChange,
  onValidity,
  onRemove,
  onAddEmpty,
  onOpenCatalog,
}: LinesCardProps) {
  const listId = useId();
  return (
    <Card noHover className="doc-card">
      <div className="flex items-center justify-between mb-4">
        <h2 className="doc-card__heading">Conceptos</h2>
        {!locked && (
          <div className="flex row-2">
            <Button variant="secondary" size="sm" onClick={onOpenCatalog}>
              <Package size={14} aria-hidden="true" />
              <span> Catálogo</span>
            </Button>
            <Button variant="secondary" size="sm" onClick={onAddEmpty}>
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
              <LineRow
                key={line.id}
                line={line}
                index={index}
                locked={locked}
                listId={listId}
                onChange={onChange}
                onValidity={onValidity}
                onRemove={onRemove}
              />
            ))}
          </tbody>
        </table>
      )}
      <ItemNames id={listId} items={items} />
    </Card>
  );
}
