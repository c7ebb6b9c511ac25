// The "Recurrentes" tab: one row per model of the kind with run, edit and delete.
import { Pencil, Play, Trash } from 'lucide-react';
import { Badge, Card, ReadFailure } from '../../kit';
import { shortDate } from '../../kit/formats';
import { utcDate } from '../dates';
import { RowAction } from '../DocumentsTable';
import type { DocumentKind } from '../types';
import type { RecurringModel } from './model';
import { useRecurringTab } from './useRecurringTab';

/** The tab's table with its models read while it is shown. */
export function RecurringTab(props: {
  kind: DocumentKind;
  search: string;
  onEdit: (model: RecurringModel) => void;
}) {
  const tab = useRecurringTab(props.kind, props.search);
  return (
    <RecurringTable
      models={tab.shown}
      failure={tab.failure}
      isRunning={tab.isRunning}
      onRun={tab.run}
      onEdit={props.onEdit}
      onDelete={tab.remove}
    />
  );
}

interface RecurringTableProps {
  models: readonly RecurringModel[] | undefined;
  /** The host's text when the models could not be read: never shown as an empty list. */
  failure: string | null;
  isRunning: (id: string) => boolean;
  onRun: (model: RecurringModel) => void;
  onEdit: (model: RecurringModel) => void;
  onDelete: (model: RecurringModel) => void;
}

/** The stored frequency with its first letter in upper case (Monthly). */
function frequencyText(frequency: string | undefined): string {
  const text = frequency ?? '';
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** The next run as a short date; a model without a usable one shows nothing. */
function nextRunText(nextRun: unknown): string {
  return typeof nextRun === 'number' && Number.isFinite(nextRun) ? shortDate(utcDate(nextRun)) : '';
}

function RecurringTable({ models, failure, isRunning, onRun, onEdit, onDelete }: RecurringTableProps) {
  const list = models ?? [];
  return (
    <Card noHover className="doc-list">
      <table className="table">
        <thead>
          <tr>
            <th>Nombre Plantilla</th>
            <th>Frecuencia</th>
            <th>Próx. Ejecución</th>
            <th>Estado</th>
            <th aria-label="Acciones" />
          </tr>
        </thead>
        <tbody>
          {list.map((model) => (
            <tr key={model.id} data-testid="recurring-row">
              <td className="font-medium text-strong">{model.name}</td>
              <td>{frequencyText(model.frequency)}</td>
              <td>{nextRunText(model.nextRun)}</td>
              <td>
                {model.active ? <Badge color="purple">Activa</Badge> : <Badge color="gray">Pausada</Badge>}
              </td>
              <td className="text-right">
                <RowAction label="Ejecutar Ahora" disabled={isRunning(model.id)} onClick={() => onRun(model)}>
                  <Play size={16} aria-hidden="true" />
                </RowAction>
                <RowAction label="Editar" onClick={() => onEdit(model)}>
                  <Pencil size={16} aria-hidden="true" />
                </RowAction>
                <RowAction label="Eliminar" danger onClick={() => onDelete(model)}>
                  <Trash size={16} aria-hidden="true" />
                </RowAction>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      {failure ? (
        <ReadFailure what="las plantillas recurrentes" failure={failure} />
      ) : (
        models !== undefined &&
        list.length === 0 && <p className="empty-state">No hay plantillas recurrentes.</p>
      )}
    </Card>
  );
}
