import { CheckCheck, Send, Sparkles } from 'lucide-react';
import { forwardRef } from 'react';
import {
  initialsOf,
  whatsappPreviewDefaultText,
  whatsappPreviewSampleCustomer,
  whatsappPreviewSampleValues,
} from './previewSamples';
import { fillWhatsAppText } from './whatsappFill';

/** The WhatsApp text of the template, typed or generated from the blocks. */
export const WhatsAppTextEditor = forwardRef<
  HTMLTextAreaElement,
  { text: string; onChange: (text: string) => void; onGenerate: () => void }
>(function WhatsAppTextEditor({ text, onChange, onGenerate }, ref) {
  return (
    <div className="msg-wa-editor">
      <div className="msg-wa-editor__head">
        <h3>Contenido de WhatsApp</h3>
        <button type="button" className="msg-generate" onClick={onGenerate}>
          <Sparkles size={16} aria-hidden="true" />
          Autogenerar desde Email
        </button>
      </div>
      <div className="msg-wa-editor__area">
        <textarea
          ref={ref}
          name="whatsappText"
          aria-label="Contenido de WhatsApp"
          className="msg-wa-text"
          placeholder="Escribe el mensaje optimizado para WhatsApp aquí..."
          value={text}
          onChange={(e) => onChange(e.target.value)}
        />
        {!text && (
          <div className="msg-wa-empty" aria-hidden="true">
            <strong>Sin texto manual</strong>
            <span>Se usará la versión autogenerada si dejas este campo vacío.</span>
          </div>
        )}
      </div>
    </div>
  );
});

/** A phone showing the message as the customer would receive it, filled with sample values. */
export function WhatsAppPhone({ text, templateName }: { text: string; templateName: string | undefined }) {
  const shown = fillWhatsAppText(
    text || whatsappPreviewDefaultText,
    whatsappPreviewSampleValues(templateName),
  );
  return (
    <div className="msg-wa-preview">
      <h3>Simulación WhatsApp</h3>
      <div className="msg-phone">
        <div className="msg-phone__header">
          <span className="msg-phone__avatar">{initialsOf(whatsappPreviewSampleCustomer)}</span>
          <div>
            <strong>{whatsappPreviewSampleCustomer}</strong>
            <small>En línea</small>
          </div>
        </div>
        <div className="msg-phone__chat">
          <div className="msg-phone__bubble" data-testid="whatsapp-bubble">
            {shown}
            <span className="msg-phone__time">
              11:45
              <CheckCheck size={14} aria-hidden="true" />
            </span>
          </div>
        </div>
        <div className="msg-phone__bar">
          <span className="msg-phone__input" />
          <span className="msg-phone__send">
            <Send size={16} aria-hidden="true" />
          </span>
        </div>
      </div>
    </div>
  );
}
