import { Eye, X } from 'lucide-react';
import { useMemo } from 'react';
import type { EmailTemplate } from '../../data/records';
import { emailPreviewSampleValues } from './previewSamples';
import { renderEmailHtml } from './renderEmailHtml';

/**
 * The real e-mail filled with sample values. The HTML comes from the
 * template's own blocks, so it is shown only in a frame sandboxed without
 * scripts and without the page's origin.
 */
export function FinalPreview({ template, onClose }: { template: EmailTemplate; onClose: () => void }) {
  const html = useMemo(() => renderEmailHtml(template, emailPreviewSampleValues), [template]);
  return (
    <div className="msg-preview" role="dialog" aria-modal="true" aria-label="Simulación Cliente Email">
      <div className="msg-preview__card">
        <div className="msg-preview__head">
          <Eye size={20} aria-hidden="true" />
          <div>
            <strong>Simulación Cliente Email</strong>
            <small>Renderizado real basado en tablas (HTML/CSS Inline)</small>
          </div>
          <button type="button" className="msg-close" aria-label="Cerrar" onClick={onClose}>
            <X size={20} aria-hidden="true" />
          </button>
        </div>
        <div className="msg-preview__body">
          <iframe className="msg-preview__frame" title="Email Preview" sandbox="" srcDoc={html} />
        </div>
      </div>
    </div>
  );
}
