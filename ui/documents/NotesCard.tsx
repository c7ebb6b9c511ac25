// Public and internal notes.
import { Card } from '../kit';
import type { Document } from './types';

interface NotesCardProps {
  form: Document;
  publicReadOnly: boolean;
  onChange: (patch: Partial<Document>) => void;
  /** A recurring model: its notes go to the generated documents, and it keeps no internal notes. */
  recurring?: boolean;
}

export function NotesCard({ form, publicReadOnly, onChange, recurring = false }: NotesCardProps) {
  return (
    <Card noHover className="doc-card stack-4">
      <label className="kit-field">
        <span className="kit-field__label">
          {recurring ? 'Notas (Se copiarán al documento)' : 'Notas Públicas'}
        </span>
        <textarea
          className="textarea"
          rows={4}
          placeholder="Condiciones de pago, notas de agradecimiento..."
          value={form.notes ?? ''}
          readOnly={publicReadOnly}
          onChange={(e) => onChange({ notes: e.target.value })}
        />
      </label>
      {!recurring && (
        <label className="kit-field">
          <span className="kit-field__label">Notas Internas (No visibles para cliente)</span>
          <textarea
            className="textarea"
            rows={3}
            placeholder="Apuntes privados sobre este documento..."
            value={form.internalNotes ?? ''}
            onChange={(e) => onChange({ internalNotes: e.target.value })}
          />
        </label>
      )}
    </Card>
  );
}
