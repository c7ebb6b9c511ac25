// The document laid out on an A4 page through its visual template, with
// zoom, printing and the PDF download.
import { useState } from 'react';
import { Download, Printer, ZoomIn, ZoomOut, type LucideIcon } from 'lucide-react';
import { Button, Modal, showToast } from '../kit';
import type { Contact } from '../data/records';
import { DocumentPreview, generateDocumentPdf } from '../templates';
import { ZOOM_START, zoomIn, zoomLabel, zoomOut } from './pickerRules';
import type { EditorTemplate } from './editorForm';
import type { Document } from './types';
import './editorDialogs.css';

export interface PreviewModalProps {
  isOpen: boolean;
  onClose: () => void;
  doc: Document;
  client: Contact | null;
  settings: Record<string, unknown> | null;
  template: EditorTemplate | null;
}

/** Stands in for a missing client on screen. */
const SCREEN_CLIENT = { name: 'Cliente (No seleccionado)', address: 'Dirección...', nif: '00000000X' };

/** Stands in for a missing client in the printed and saved PDF. */
const PRINT_CLIENT: Contact = {
  id: 'temp',
  type: 'client',
  name: 'Cliente',
  nif: '',
  address: '',
  city: '',
  zip: '',
  createdAt: 0,
  updatedAt: 0,
};

function ZoomButton({
  label,
  icon: Icon,
  onClick,
}: {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      className="kit-modal__tool doc-preview__zoom-btn"
      onClick={onClick}
      aria-label={label}
    >
      <Icon size={18} aria-hidden="true" />
    </button>
  );
}

export default function PreviewModal({
  isOpen,
  onClose,
  doc,
  client,
  settings,
  template,
}: PreviewModalProps) {
  const [zoom, setZoom] = useState(ZOOM_START);
  const [busy, setBusy] = useState(false);
  const ready = Boolean(doc && settings && template);

  const makePdf = async (action: 'print' | 'download') => {
    if (!template || !settings || busy) return;
    setBusy(true);
    try {
      await generateDocumentPdf(doc, client ?? PRINT_CLIENT, settings, template, action);
    } catch (e) {
      console.error('PDF error:', e);
      showToast(
        action === 'print' ? 'No se pudo abrir el PDF para imprimir' : 'No se pudo guardar el PDF',
        'error',
      );
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Vista Previa del Documento" maxWidth="90%">
      <div className="doc-preview">
        <div className="kit-modal__bar doc-preview__toolbar">
          <div className="doc-preview__zoom">
            <ZoomButton label="Reducir" icon={ZoomOut} onClick={() => setZoom(zoomOut)} />
            <span className="doc-preview__zoom-value">{zoomLabel(zoom)}</span>
            <ZoomButton label="Ampliar" icon={ZoomIn} onClick={() => setZoom(zoomIn)} />
          </div>
          <div className="row-2 flex">
            <Button variant="secondary" disabled={busy} onClick={() => void makePdf('print')}>
              <Printer size={16} aria-hidden="true" /> Imprimir
            </Button>
            <Button disabled={busy} onClick={() => void makePdf('download')}>
              <Download size={16} aria-hidden="true" /> Descargar PDF
            </Button>
          </div>
        </div>
        <div className="doc-preview__area">
          <div
            className="doc-preview__page"
            style={{ transform: `scale(${zoom})` }}
            data-testid="preview-page"
          >
            {ready ? (
              <DocumentPreview
                doc={doc}
                client={client ?? SCREEN_CLIENT}
                settings={settings}
                template={template}
              />
            ) : (
              <div className="doc-preview__loading">Cargando vista previa...</div>
            )}
          </div>
        </div>
      </div>
    </Modal>
  );
}
