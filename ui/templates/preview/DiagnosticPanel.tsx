// Shown in place of the sheet when it could not be drawn.
import { textOf } from '../formats';
import type { SheetInput } from './drawSheet';

export function DiagnosticPanel({ doc, client, template, error }: SheetInput & { error?: string }) {
  const lines = Array.isArray(doc?.lines) ? doc.lines.length : 0;
  return (
    <div className="tpl-diagnostic">
      <h2 className="tpl-diagnostic__heading">PREVIEW VACÍO</h2>
      <div className="tpl-diagnostic__card">
        <p>
          <strong>Razón:</strong> El contenido generado es demasiado corto o hubo un error.
        </p>
        <hr />
        <p>
          <strong>Template ID:</strong> {textOf(template?.id) || 'N/A'}
        </p>
        <p>
          <strong>Documento:</strong> {textOf(doc?.number) || 'Sin número'}
        </p>
        <p>
          <strong>Cliente:</strong> {textOf(client?.name) || 'Sin cliente'}
        </p>
        <p>
          <strong>Líneas:</strong> {lines}
        </p>
        <p>
          <strong>Total:</strong> {String(doc?.grandTotal ?? 0)}
        </p>
        {error && <p className="tpl-diagnostic__error">Error JS: {error}</p>}
      </div>
    </div>
  );
}
