// The full-window editor of one visual template: name and default flag, the
// blocks, fonts, colours and background, the whole config as JSON, the
// placeholders, and a live preview of the demo invoice. It writes nothing
// itself: "Guardar" hands the edited template to `onSave`, "Cancelar" drops it.
import { useState } from 'react';
import { Button, Modal } from '../../kit';
import type { DocumentTemplate } from '../types';
import { BasicsCard } from './BasicsCard';
import { BlocksCard } from './BlocksCard';
import { readConfigText } from './configJson';
import { configText, finishedTemplate } from './editorTemplate';
import { EditorPreview } from './EditorPreview';
import { JsonTab } from './JsonTab';
import { StylesCard } from './StylesCard';
import { useTemplateDraft } from './useTemplateDraft';
import { VariablesTab } from './VariablesTab';
import './editor.css';

export interface TemplateEditorProps {
  isOpen: boolean;
  onClose: () => void;
  /** Stores the finished template; the caller closes the editor once it has been stored. */
  onSave: (template: DocumentTemplate) => Promise<unknown> | void;
  initialData?: DocumentTemplate | null;
  type: string;
}

type Tab = 'design' | 'json' | 'variables';
const TABS: { id: Tab; label: string }[] = [
  { id: 'design', label: 'Diseño' },
  { id: 'json', label: 'JSON/HTML' },
  { id: 'variables', label: 'Variables' },
];

// Each stored template object opened gets its own number, so that a change of
// `initialData` while open starts the editor afresh on it.
const openings = new WeakMap<object, number>();
let lastOpening = 0;
function openingKey(initialData: DocumentTemplate | null | undefined, type: string): string {
  if (!initialData) return `new:${type}`;
  let n = openings.get(initialData);
  if (n === undefined) openings.set(initialData, (n = ++lastOpening));
  return `${n}:${type}`;
}

export default function TemplateEditor(props: TemplateEditorProps) {
  if (!props.isOpen) return null;
  return <EditorWindow key={openingKey(props.initialData, props.type)} {...props} />;
}

function EditorWindow({ onClose, onSave, initialData, type }: TemplateEditorProps) {
  const draft = useTemplateDraft(initialData, type);
  const { template } = draft;
  const [tab, setTab] = useState<Tab>('design');
  const [jsonText, setJsonText] = useState('');
  const [jsonError, setJsonError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const showTab = (next: Tab) => {
    // The JSON tab always opens on the current config; text that did not parse is dropped.
    if (next === 'json') {
      setJsonText(configText(template.config));
      setJsonError(null);
    }
    setTab(next);
  };

  const typeJson = (text: string) => {
    setJsonText(text);
    const read = readConfigText(text, typeof template.type === 'string' ? template.type : type);
    if (read.ok) {
      draft.setConfig(read.config);
      setJsonError(null);
    } else {
      setJsonError(read.error);
    }
  };

  const save = async () => {
    if (saving) return;
    setSaving(true);
    try {
      await onSave(finishedTemplate(template, draft.tagsText));
    } finally {
      setSaving(false);
    }
  };

  const actions = (
    <div className="tpl-ed__actions">
      <Button variant="secondary" onClick={onClose}>
        Cancelar
      </Button>
      <Button disabled={saving} onClick={() => void save()}>
        Guardar
      </Button>
    </div>
  );

  return (
    <Modal
      isOpen
      onClose={onClose}
      closeOnBackdrop={false}
      className="tpl-ed"
      maxWidth="95%"
      title={`Editor de Plantilla: ${type === 'invoice' ? 'Factura' : 'Presupuesto'}`}
      actions={actions}
    >
      <div className="tpl-ed__body">
        <div className="tpl-ed__side">
          <div className="tpl-ed__tabs" role="tablist">
            {TABS.map(({ id, label }) => (
              <button
                key={id}
                type="button"
                role="tab"
                aria-selected={tab === id}
                className={tab === id ? 'tpl-ed__tab tpl-ed__tab--active' : 'tpl-ed__tab'}
                onClick={() => showTab(id)}
              >
                {label}
              </button>
            ))}
          </div>
          <div className="tpl-ed__panel" role="tabpanel">
            {tab === 'design' && (
              <>
                <BasicsCard template={template} onChange={draft.change} />
                <BlocksCard layout={template.config.layout} onLayout={draft.changeLayout} />
                <StylesCard
                  design={template.config.design}
                  onDesign={draft.changeDesign}
                  onBackground={draft.changeBackground}
                />
              </>
            )}
            {tab === 'json' && <JsonTab text={jsonText} error={jsonError} onText={typeJson} />}
            {tab === 'variables' && <VariablesTab />}
          </div>
        </div>
        <EditorPreview template={template} />
      </div>
    </Modal>
  );
}
