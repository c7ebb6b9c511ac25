// Picks a catalogue item to add as a line, searching name and SKU, by category.
import { useEffect, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { Modal } from '../kit';
import { ALL, filterCatalog, itemCategories } from './pickerRules';
import { formatAmount } from '../kit/formats';
import { toNumber } from './money';
import type { EditorItem } from './editorForm';
import './editorDialogs.css';

export interface CatalogPickerProps {
  isOpen: boolean;
  onClose: () => void;
  items: EditorItem[];
  onSelect: (item: EditorItem) => void;
}

export default function CatalogPicker({ isOpen, onClose, items, onSelect }: CatalogPickerProps) {
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState(ALL);
  const searchRef = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (isOpen) searchRef.current?.focus();
  }, [isOpen]);
  // Nothing of the catalogue is filtered or drawn while the picker is closed.
  const shown = isOpen ? filterCatalog(items, search, category) : [];
  const categories = isOpen ? itemCategories(items) : [];

  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Añadir del Catálogo" maxWidth={768}>
      <div className="stack-4">
        <div className="tpl-catalog__filters">
          <input
            ref={searchRef}
            type="search"
            className="kit-field__control tpl-catalog__search"
            placeholder="Buscar producto o servicio..."
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          <select
            className="kit-field__control tpl-catalog__category"
            value={category}
            onChange={(e) => setCategory(e.target.value)}
            aria-label="Categoría"
          >
            <option value={ALL}>Todas las Categorías</option>
            {categories.map((c) => (
              <option key={c} value={c}>
                {c}
              </option>
            ))}
          </select>
        </div>
        <div className="tpl-catalog__scroll">
          <table className="tpl-catalog__table">
            <thead>
              <tr>
                <th>Nombre / Descripción</th>
                <th className="tpl-catalog__num">Precio</th>
                <th className="tpl-catalog__num">Acción</th>
              </tr>
            </thead>
            <tbody>
              {shown.length === 0 ? (
                <tr>
                  <td colSpan={3} className="tpl-catalog__empty">
                    No se encontraron resultados.
                  </td>
                </tr>
              ) : (
                shown.map((item) => (
                  <tr key={item.id} className="tpl-catalog__row" onClick={() => onSelect(item)}>
                    <td>
                      <div className="tpl-catalog__name">{item.name ?? ''}</div>
                      <div className="tpl-catalog__description">{item.description ?? ''}</div>
                    </td>
                    <td className="tpl-catalog__num">{formatAmount(toNumber(item.price))}</td>
                    <td className="tpl-catalog__num">
                      <button
                        type="button"
                        className="tpl-catalog__add"
                        aria-label={`Añadir ${item.name ?? ''}`}
                      >
                        <Plus size={16} aria-hidden="true" />
                      </button>
                    </td>
                  </tr>
                ))
              )}
            </tbody>
          </table>
        </div>
      </div>
    </Modal>
  );
}
