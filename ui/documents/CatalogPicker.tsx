// Placeholder: the templates area replaces this with the searchable catalogue table.
// The props are the ones the document editor passes.
import { Modal } from '../shell/kit';
import type { EditorItem } from './editorForm';

export interface CatalogPickerProps {
  isOpen: boolean;
  onClose: () => void;
  items: EditorItem[];
  onSelect: (item: EditorItem) => void;
}

export default function CatalogPicker({ isOpen, onClose, items, onSelect }: CatalogPickerProps) {
  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Añadir del Catálogo" maxWidth={768}>
      {items.length === 0 ? (
        <p className="text-muted">No se encontraron resultados.</p>
      ) : (
        <ul className="stack-2">
          {items.map((item) => (
            <li key={item.id}>
              <button
                type="button"
                className="kit-btn kit-btn--secondary kit-btn--md w-full"
                onClick={() => onSelect(item)}
              >
                {item.name}
              </button>
            </li>
          ))}
        </ul>
      )}
    </Modal>
  );
}
