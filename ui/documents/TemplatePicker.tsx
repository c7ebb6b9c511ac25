// Placeholder: the templates area replaces this with the tag-filtered template grid.
// The props are the ones the document editor passes.
import { Modal } from '../shell/kit';
import type { EditorTemplate } from './editorForm';

export interface TemplatePickerProps {
  isOpen: boolean;
  onClose: () => void;
  templates: EditorTemplate[];
  currentId: string | undefined;
  onSelect: (templateId: string) => void;
}

export default function TemplatePicker({
  isOpen,
  onClose,
  templates,
  currentId,
  onSelect,
}: TemplatePickerProps) {
  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Seleccionar Plantilla Visual" maxWidth={896}>
      <ul className="stack-2">
        {templates.map((t) => (
          <li key={t.id}>
            <button
              type="button"
              className="kit-btn kit-btn--secondary kit-btn--md w-full"
              aria-current={t.id === currentId}
              onClick={() => {
                onSelect(t.id);
                onClose();
              }}
            >
              {t.name}
            </button>
          </li>
        ))}
      </ul>
    </Modal>
  );
}
