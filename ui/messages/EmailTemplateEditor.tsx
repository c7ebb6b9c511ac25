import { Eye, Mail, MessageCircle, Monitor, Smartphone, X } from 'lucide-react';
import { useRef, useState } from 'react';
import { newId } from '../data/uuid';
import { Badge, showToast } from '../kit';
import { BlockPalette } from './BlockPalette';
import { BlockProperties, type BlockEdits } from './BlockProperties';
import { EMAIL_TEMPLATE_AUTOSAVE_MS, emailBlockDefaults, insertAtSelection, moveBlock } from './editorModel';
import { EmailCanvas, type CanvasWidth } from './EmailCanvas';
import {
  placeholderPassThroughValues,
  type EmailBlock,
  type EmailBlockType,
  type EmailTemplate,
  type EmailThemeName,
} from './emailTemplate';
import { FinalPreview } from './FinalPreview';
import { loadWhatsAppRenderer } from './loadWhatsAppRenderer';
import { renderEmailHtml } from './renderEmailHtml';
import { useAutosave } from './useAutosave';
import { VariableButtons } from './VariableButtons';
import { WhatsAppPhone, WhatsAppTextEditor } from './WhatsAppTab';
import './messages.css';

type Channel = 'email' | 'whatsapp';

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

/** The saved form of the working copy: its HTML keeps every variable as a placeholder. */
function savedVersion(working: EmailTemplate): EmailTemplate {
  return {
    ...working,
    bodyHtml: renderEmailHtml(working, placeholderPassThroughValues),
    updatedAt: Date.now(),
  };
}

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
  const [working, setWorking] = useState<EmailTemplate>(() => ({
    ...template,
    blocks: Array.isArray(template.blocks) ? template.blocks : [],
  }));
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [width, setWidth] = useState<CanvasWidth>('desktop');
  const [channel, setChannel] = useState<Channel>('email');
  const [previewOpen, setPreviewOpen] = useState(false);
  const whatsappArea = useRef<HTMLTextAreaElement>(null);
  const saving = useAutosave(working, EMAIL_TEMPLATE_AUTOSAVE_MS, (w) => onSave(savedVersion(w)));

  const setBlocks = (change: (blocks: EmailBlock[]) => EmailBlock[]) =>
    setWorking((w) => ({ ...w, blocks: change(w.blocks) }));

  function addBlock(type: EmailBlockType) {
    const block = emailBlockDefaults(type, newId());
    setBlocks((blocks) => [...blocks, block]);
    setSelectedId(block.id);
  }

  const edits: BlockEdits = {
    updateBlock: (id, changes) =>
      setBlocks((blocks) => blocks.map((b) => (b.id === id ? { ...b, ...changes } : b))),
    updateBlockStyle: (id, member, value) =>
      setBlocks((blocks) =>
        blocks.map((b) => (b.id === id ? { ...b, styles: { ...(b.styles ?? {}), [member]: value } } : b)),
      ),
    removeBlock: (id) => {
      setBlocks((blocks) => blocks.filter((b) => b.id !== id));
      setSelectedId((selected) => (selected === id ? null : selected));
    },
  };

  function insertWhatsAppVariable(placeholder: string) {
    const area = whatsappArea.current;
    const current = working.whatsappText ?? '';
    if (!area) {
      setWorking((w) => ({ ...w, whatsappText: (w.whatsappText ?? '') + placeholder }));
      return;
    }
    const { text, cursor } = insertAtSelection(current, placeholder, area.selectionStart, area.selectionEnd);
    setWorking((w) => ({ ...w, whatsappText: text }));
    setTimeout(() => {
      area.focus();
      area.setSelectionRange(cursor, cursor);
    }, 10);
  }

  async function autogenerateWhatsAppText() {
    const { generateWhatsAppText } = await loadWhatsAppRenderer();
    setWorking((w) => ({ ...w, whatsappText: generateWhatsAppText(w, placeholderPassThroughValues) }));
    showToast('Texto generado correctamente', 'success');
  }

  const selected = working.blocks.find((b) => b.id === selectedId);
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
              onClick={() => setChannel(value)}
            >
              <Icon size={16} aria-hidden="true" />
              {label}
            </button>
          ))}
        </div>
        <span className="msg-save-state" data-testid="save-state">
          <span className={saving ? 'msg-dot msg-dot--saving' : 'msg-dot'} />
          {saving ? 'Guardando...' : 'Guardado'}
        </span>
      </header>

      <div className="msg-editor__body">
        <BlockPalette disabled={!isEmail} onAdd={addBlock} />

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
                      onClick={() => setWidth(value)}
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
                <button type="button" className="msg-final" onClick={() => setPreviewOpen(true)}>
                  <Eye size={16} aria-hidden="true" />
                  Vista Final
                </button>
              </div>
              <EmailCanvas
                template={working}
                width={width}
                selectedId={selectedId}
                onSelect={setSelectedId}
                onMove={(from, to) => setBlocks((blocks) => moveBlock(blocks, from, to))}
                onAddFirst={() => addBlock('text')}
              />
            </>
          ) : (
            <div className="msg-wa">
              <WhatsAppTextEditor
                ref={whatsappArea}
                text={working.whatsappText ?? ''}
                onChange={(text) => setWorking((w) => ({ ...w, whatsappText: text }))}
                onGenerate={() => void autogenerateWhatsAppText()}
              />
              <WhatsAppPhone text={working.whatsappText ?? ''} templateName={working.name} />
            </div>
          )}
        </main>

        <aside className="msg-editor__side">
          {isEmail ? (
            <BlockProperties block={selected} edits={edits} />
          ) : (
            <div className="msg-props">
              <div className="msg-props__head">
                <h3>Variables WhatsApp</h3>
                <Badge color="green">Global</Badge>
              </div>
              <VariableButtons onInsert={insertWhatsAppVariable} />
              <span className="msg-prop__hint">Haz click para insertar en el mensaje</span>
            </div>
          )}
        </aside>
      </div>

      {previewOpen && <FinalPreview template={working} onClose={() => setPreviewOpen(false)} />}
    </div>
  );
}
