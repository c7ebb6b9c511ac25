// The dialog of "Convertir a Factura": what the conversion does and the
// invoice template to lay the new invoice out with.
import { Info } from 'lucide-react';
import { Button, Modal, Select } from '../../kit';
import type { EditorTemplate } from '../editorForm';
import { templateChoiceLabel } from './conversion';
import './status.css';

export interface ConvertQuoteDialogProps {
  isOpen: boolean;
  onClose: () => void;
  templates: EditorTemplate[];
  templateId: string;
  onTemplate: (id: string) => void;
  onConfirm: () => void;
  busy: boolean;
}

export function ConvertQuoteDialog(props: ConvertQuoteDialogProps) {
  const { isOpen, onClose, templates, templateId } = props;
  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Convertir a Factura">
      <div className="stack-4">
        <div className="conv-info">
          <Info size={18} aria-hidden="true" />
          <div>
            <p className="font-semibold">Se generará una nueva factura en Borrador.</p>
            <p>
              Los datos del cliente, líneas, precios e impuestos se copiarán. El presupuesto se marcará como
              "Convertido".
            </p>
          </div>
        </div>
        <Select
          label="Selecciona la plantilla de diseño para la factura:"
          value={templateId}
          onChange={(e) => props.onTemplate(e.target.value)}
          options={templates.map((t) => ({ value: t.id, label: templateChoiceLabel(t) }))}
        />
        <div className="ct-form__buttons">
          <Button variant="ghost" onClick={onClose}>
            Cancelar
          </Button>
          <Button onClick={props.onConfirm} disabled={props.busy}>
            Confirmar y Crear Factura
          </Button>
        </div>
      </div>
    </Modal>
  );
}
