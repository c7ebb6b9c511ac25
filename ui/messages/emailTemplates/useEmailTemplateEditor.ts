// The e-mail template editor's state: the working copy with its blocks and
// WhatsApp text, saved by itself a moment after every change; the selected
// block, the canvas width, the channel shown and the final preview.
import { useRef, useState } from 'react';
import { newId } from '../../data/uuid';
import { showToast } from '../../kit';
import { EMAIL_TEMPLATE_AUTOSAVE_MS, emailBlockDefaults, insertAtSelection, moveBlock } from './editorModel';
import type { CanvasWidth } from './EmailCanvas';
import { placeholderPassThroughValues } from './emailTemplate';
import type { EmailBlock, EmailBlockType, EmailTemplate } from '../../data/records';
import { loadWhatsAppRenderer } from './loadWhatsAppRenderer';
import { renderEmailHtml } from './renderEmailHtml';
import { useAutosave } from './useAutosave';
import type { BlockEdits } from './useVariableInsertion';

export type Channel = 'email' | 'whatsapp';

/** The saved form of the working copy: its HTML keeps every variable as a placeholder. */
function savedVersion(working: EmailTemplate): EmailTemplate {
  return {
    ...working,
    bodyHtml: renderEmailHtml(working, placeholderPassThroughValues),
    updatedAt: Date.now(),
  };
}

/** The editor's state and its actions over the working copy of `template`. */
export function useEmailTemplateEditor(
  template: EmailTemplate,
  onSave: (template: EmailTemplate) => Promise<unknown>,
) {
  const [working, setWorking] = useState<EmailTemplate>(() => ({
    ...template,
    blocks: Array.isArray(template.blocks) ? template.blocks : [],
  }));
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [width, setWidth] = useState<CanvasWidth>('desktop');
  const [channel, setChannel] = useState<Channel>('email');
  const [previewOpen, setPreviewOpen] = useState(false);
  const whatsappArea = useRef<HTMLTextAreaElement>(null);
  // Opening saves only a template whose stored HTML is not that of its
  // blocks (a new one has none yet): an untouched template stays as stored.
  const [htmlIsStale] = useState(() => savedVersion(working).bodyHtml !== template.bodyHtml);
  const saving = useAutosave(
    working,
    EMAIL_TEMPLATE_AUTOSAVE_MS,
    (w) => onSave(savedVersion(w)),
    htmlIsStale,
  );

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

  return {
    working,
    setWorking,
    saving,
    selected,
    selectedId,
    setSelectedId,
    width,
    setWidth,
    channel,
    setChannel,
    previewOpen,
    setPreviewOpen,
    whatsappArea,
    addBlock,
    moveBlocks: (from: number, to: number) => setBlocks((blocks) => moveBlock(blocks, from, to)),
    edits,
    insertWhatsAppVariable,
    autogenerateWhatsAppText,
  };
}
