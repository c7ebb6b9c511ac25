import { Eye, Mail, MessageCircle, Monitor, Smartphone, X } from 'lucide-react';
import { Badge } from '../../kit';
import { BlockPalette } from './BlockPalette';
import { BlockProperties } from './BlockProperties';
import { EmailCanvas, type CanvasWidth } from './EmailCanvas';
import type { EmailTemplate, EmailThemeName } from '../../data/records';
import { FinalPreview } from './FinalPreview';
import { useEmailTemplateEditor, type Channel } from './useEmailTemplateEditor';
import { VariableButtons } from './VariableButtons';
import { WhatsAppPhone, WhatsAppTextEditor } from './WhatsAppTab';
import '../messages.css';

const CHANNEL_TABS: { value: Channel; label: string; Icon: typeof Mail }[] = [
  { value: 'email', label: 'Email', Icon: Mail },
  { value: 'whatsapp', label: 'WhatsApp', Icon: MessageCircle },
];

const WIDTHS: { value: CanvasWidth; label: string; Icon: typeof Mail }[] = [
  { value: 'desktop', label: 'Escritorio', Icon: Monitor },
  { value: 'mobile', label: 'Móvil', Icon: Smartphone },
];

const THEME_OPTIONS: { value: EmailThemeName; label: string }[] = [
  { value: 'corporate', label: 'Tema: Corporativo' },
  { value: 'minimal', label: 'Tema: Minimalista' },
  { value: 'dark-light', label: 'Tema: Dark-Light' },
];

/**
 * "Editor Omnicanal": the blocks of an e-mail template on a canvas with a
 * palette and a properties panel, and its WhatsApp text. It has no save
 * button: it saves by itself a moment after every change.
 */
export function EmailTemplateEditor({
  template,
  onSave,
  onClose,
}: {
  template: EmailTemplate;
  onSave: (template: EmailTemplate) => Promise<unknown>;
  onClose: () => void;
}) {
  const editor = useEmailTemplateEditor(template, onSave);
  const { working, setWorking, channel, width } = editor;
  const isEmail = channel === 'email';

  return (
    <div className="msg-editor">
      <header className="msg-editor__bar">
        <button type="button" className="msg-close" aria-label="Cerrar editor" onClick={onClose}>
          <X size={20} aria-hidden="true" />
        </button>
        <div className="msg-editor__title">
          <strong>{working.name || 'Nueva Plantilla'}</strong>
          <small>Editor Omnicanal</small>
        </div>
        <div className="msg-tabs" role="tablist">
          {CHANNEL_TABS.map(({ value, label, Icon }) => (
            <button
              key={value}
              type="button"
              role="tab"
              aria-selected={channel === value}
              className={channel === value ? `msg-tab msg-tab--${value}` : 'msg-tab'}
              onClick={() => editor.setChannel(value)}
            >
              <Icon size={16} aria-hidden="true" />
              {label}
            </button>
          ))}
        </div>
        <span className="msg-save-state" data-testid="save-state">
          <span className={editor.saving ? 'msg-dot msg-dot--saving' : 'msg-dot'} />
          {editor.saving ? 'Guardando...' : 'Guardado'}
        </span>
      </header>

      <div className="msg-editor__body">
        <BlockPalette disabled={!isEmail} onAdd={editor.addBlock} />

        <main className="msg-editor__main">
          {isEmail ? (
            <>
              <div className="msg-toolbar">
                <div className="msg-segmented" role="group" aria-label="Ancho">
                  {WIDTHS.map(({ value, label, Icon }) => (
                    <button
                      key={value}
                      type="button"
                      aria-pressed={width === value}
                      className={width === value ? 'msg-segment msg-segment--on' : 'msg-segment'}
                      onClick={() => editor.setWidth(value)}
                    >
                      <Icon size={16} aria-hidden="true" />
                      {label}
                    </button>
                  ))}
                </div>
                <select
                  className="msg-theme"
                  aria-label="Tema"
                  value={working.theme ?? 'corporate'}
                  onChange={(e) => setWorking((w) => ({ ...w, theme: e.target.value as EmailThemeName }))}
                >
                  {THEME_OPTIONS.map((o) => (
                    <option key={o.value} value={o.value}>
                      {o.label}
                    </option>
                  ))}
                </select>
                <button type="button" className="msg-final" onClick={() => editor.setPreviewOpen(true)}>
                  <Eye size={16} aria-hidden="true" />
                  Vista Final
                </button>
              </div>
              <EmailCanvas
                template={working}
                width={width}
                selectedId={editor.selectedId}
                onSelect={editor.setSelectedId}
                onMove={editor.moveBlocks}
                onAddFirst={() => editor.addBlock('text')}
              />
            </>
          ) : (
            <div className="msg-wa">
              <WhatsAppTextEditor
                ref={editor.whatsappArea}
                text={working.whatsappText ?? ''}
                onChange={(text) => setWorking((w) => ({ ...w, whatsappText: text }))}
                onGenerate={() => void editor.autogenerateWhatsAppText()}
              />
              <WhatsAppPhone text={working.whatsappText ?? ''} templateName={working.name} />
            </div>
          )}
        </main>

        <aside className="msg-editor__side">
          {isEmail ? (
            <BlockProperties block={editor.selected} edits={editor.edits} />
          ) : (
            <div className="msg-props">
              <div className="msg-props__head">
                <h3>Variables WhatsApp</h3>
                <Badge color="green">Global</Badge>
              </div>
              <VariableButtons onInsert={editor.insertWhatsAppVariable} />
              <span className="msg-prop__hint">Haz click para insertar en el mensaje</span>
            </div>
          )}
        </aside>
      </div>

      {editor.previewOpen && <FinalPreview template={working} onClose={() => editor.setPreviewOpen(false)} />}
    </div>
  );
}
