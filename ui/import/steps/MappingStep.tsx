// Which CSV column feeds which field, for the main file and, with a separate
// lines file, for that file too; then the dry run.
import { Button } from '../../kit';
import type { ColumnMap, ImportField } from '../csvSchema';
import type { ImportWizard } from '../useImportWizard';
import { isDocumentEntity, mainFileFields } from '../wizardRules';
import { linesFileFields } from '../csvSchema';

interface MapTableProps {
  fields: ImportField[];
  headers: string[];
  map: ColumnMap;
  onChange(map: ColumnMap): void;
}

function withEntry(map: ColumnMap, key: string, column: string): ColumnMap {
  const next = Object.assign(Object.create(null), map) as ColumnMap;
  if (column === '') delete next[key];
  else next[key] = column;
  return next;
}

function MapTable({ fields, headers, map, onChange }: MapTableProps) {
  return (
    <table className="import-map">
      <thead>
        <tr>
          <th>Campo</th>
          <th>Columna CSV</th>
        </tr>
      </thead>
      <tbody>
        {fields.map((field) => (
          <tr key={field.key}>
            <td>{field.label}</td>
            <td>
              <select
                aria-label={field.label}
                value={Object.prototype.hasOwnProperty.call(map, field.key) ? map[field.key] : ''}
                onChange={(e) => onChange(withEntry(map, field.key, e.target.value))}
              >
                <option value="">-- Ignorar --</option>
                {headers.map((header) => (
                  <option key={header} value={header}>
                    {header}
                  </option>
                ))}
              </select>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function MappingStep({ wizard }: { wizard: ImportWizard }) {
  const w = wizard;
  const dual = isDocumentEntity(w.entity) && w.fileMode === 'dual';
  return (
    <div className="import-step">
      <h2>Mapeo de Columnas</h2>
      <MapTable
        fields={mainFileFields(w.entity, w.fileMode)}
        headers={w.headers}
        map={w.columnMap}
        onChange={w.setColumnMap}
      />
      {dual && (
        <>
          <h3>Archivo de líneas</h3>
          <MapTable
            fields={linesFileFields}
            headers={w.lineHeaders}
            map={w.linesMap}
            onChange={w.setLinesMap}
          />
        </>
      )}
      <Button className="import-wide" disabled={w.importing} onClick={() => void w.dryRun()}>
        Validar y Continuar
      </Button>
    </div>
  );
}
