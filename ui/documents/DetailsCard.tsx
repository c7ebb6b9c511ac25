// The card of details, client and configuration.
import { useMemo, type ReactNode } from 'react';
import { Info } from 'lucide-react';
import { Card, DateInput, Select } from '../kit';
import type { Contact } from '../data/records';
import type { EditorTemplate } from './editorForm';
import { manualStatusChoices, type Document, type DocumentKind } from './types';

interface DetailsCardProps {
  kind: DocumentKind;
  form: Document;
  clients: Contact[];
  template: EditorTemplate | undefined;
  draft: boolean;
  locked: boolean;
  isVoid: boolean;
  onChange: (patch: Partial<Document>) => void;
  /** Told whether a date field's text names a day, by field name. */
  onDateValidity: (field: 'date' | 'dueDate' | 'paidDate', readable: boolean) => void;
  onStatus: (status: string) => void;
  onPickTemplate: () => void;
  /** A recurring model's columns: its configuration in place of the details, its automation in place of the status. */
  recurring?: { details: ReactNode; automation: ReactNode };
}

export function DetailsCard(props: DetailsCardProps) {
  const { kind, form, clients, template, draft, locked, isVoid, onChange, onDateValidity, recurring } = props;
  const client = clients.find((c) => c.id === form.contactId);
  // The one entry per client is made again only when the clients change, not at every key of the form.
  const clientOptions = useMemo(
    () =>
      clients.map((c) => (
        <option key={c.id} value={c.id}>
          {c.name}
        </option>
      )),
    [clients],
  );
  return (
    <Card noHover className="doc-card grid grid-3">
      {recurring ? (
        recurring.details
      ) : (
        <section className="stack-3">
          <h2 className="doc-card__heading">Detalles</h2>
          <div className="kit-field">
            <span className="kit-field__label">Número</span>
            <span className="doc-number" data-testid="doc-number">
              {form.number}
            </span>
          </div>
          <DateInput
            label="Fecha"
            value={form.date ?? ''}
            readOnly={locked}
            onValue={(date) => onChange({ date })}
            onValidity={(readable) => onDateValidity('date', readable)}
          />
          <DateInput
            label={kind === 'invoice' ? 'Vencimiento *' : 'Validez (Opcional)'}
            value={form.dueDate ?? ''}
            readOnly={locked}
            onValue={(dueDate) => onChange({ dueDate })}
            onValidity={(readable) => onDateValidity('dueDate', readable)}
          />
        </section>
      )}

      <section className="stack-3">
        <h2 className="doc-card__heading">{recurring ? 'Cliente (Opcional)' : 'Cliente'}</h2>
        <Select
          label="Seleccionar Cliente"
          value={form.contactId ?? ''}
          disabled={locked}
          onChange={(e) => onChange({ contactId: e.target.value })}
        >
          <option value="">{recurring ? '-- Ninguno (Sin asignar) --' : '-- Seleccionar --'}</option>
          {clientOptions}
        </Select>
        {client && (
          <div className="doc-client-box" data-testid="client-box">
            <div className="font-semibold">{client.name}</div>
            <div className="text-sm text-muted">{client.nif}</div>
            <div className="text-sm text-muted">{client.email}</div>
          </div>
        )}
        {recurring && !client && (
          <p className="doc-note text-xs">
            <Info size={14} aria-hidden="true" /> Si no seleccionas cliente, se creará un borrador sin
            asignar.
          </p>
        )}
      </section>

      <section className="stack-3">
        <h2 className="doc-card__heading">Configuración</h2>
        <div className="kit-field">
          <span className="kit-field__label">Plantilla Visual</span>
          <div
            className={`doc-template-box${locked ? '' : ' doc-template-box--active'}`}
            onClick={locked ? undefined : props.onPickTemplate}
          >
            <span className="truncate">{template ? template.name : 'Seleccionar...'}</span>
            <button type="button" className="doc-link-btn" disabled={locked}>
              Cambiar
            </button>
          </div>
        </div>
        {recurring ? (
          recurring.automation
        ) : (
          <Select
            label="Estado (Manual)"
            value={form.status}
            disabled={draft}
            onChange={(e) => props.onStatus(e.target.value)}
          >
            {manualStatusChoices(kind).map((choice) => (
              <option key={choice.value} value={choice.value} disabled={choice.disabled}>
                {choice.label}
              </option>
            ))}
          </Select>
        )}
        {!recurring && kind === 'invoice' && form.status === 'paid' && !isVoid && (
          <DateInput
            label="Fecha de Pago"
            value={form.paidDate ?? ''}
            onValue={(paidDate) => onChange({ paidDate })}
            onValidity={(readable) => onDateValidity('paidDate', readable)}
          />
        )}
      </section>
    </Card>
  );
}
