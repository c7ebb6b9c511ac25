// Placeholder: the templates area replaces this with the A4 preview, print and PDF.
// The props are the ones the document editor passes.
import { Modal } from '../shell/kit';
import type { Contact } from '../contacts/types';
import type { EditorTemplate } from './editorForm';
import type { Document } from './types';

export interface PreviewModalProps {
  isOpen: boolean;
  onClose: () => void;
  doc: Document;
  client: Contact | null;
  settings: Record<string, unknown> | null;
  template: EditorTemplate | null;
}

export default function PreviewModal({ isOpen, onClose }: PreviewModalProps) {
  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Vista Previa del Documento" maxWidth="90%">
      <p className="text-muted">Cargando vista previa...</p>
    </Modal>
  );
}
