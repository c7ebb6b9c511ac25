import { Package, Plus } from 'lucide-react';
import { useCallback, useState } from 'react';
import { itemsApi } from '../data/api';
import { useListQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import {
  Button,
  FIRST_CARDS,
  ReadFailure,
  SearchField,
  showToast,
  useListSearch,
  WindowedGrid,
} from '../kit';
import '../kit/cardList.css';
import './items.css';
import { ItemCard } from './ItemCard';
import { ItemFormModal } from './ItemFormModal';
import { itemChanges, itemSearchFields, type ItemFormValues } from './itemRules';
import type { Item } from './types';

/** The form state: closed, or open on an item (null when creating). */
type FormState = { item: Item | null } | null;

async function removeItem(item: Item) {
  if (!window.confirm('¿Eliminar este artículo del catálogo?')) return;
  try {
    await itemsApi.delete(item.id);
  } catch (e) {
    console.error('[items] delete failed:', e);
    return;
  }
  showToast('Artículo eliminado', 'success');
}

/** The items catalogue at "/items". */
export default function ItemsPage() {
  // The first cards are read on their own, so they show before the whole catalogue is read.
  const items = useListQuery((limit?: number) => itemsApi.allOrThrow(limit), [], ['items'], FIRST_CARDS);
  const { search, setSearch, shown, all } = useListSearch(items.value, items.complete, itemSearchFields);
  const [form, setForm] = useState<FormState>(null);

  async function save(values: ItemFormValues): Promise<void> {
    const editing = form?.item ?? null;
    const changes = itemChanges(values);
    try {
      if (editing) {
        await itemsApi.update(editing.id, changes);
      } else {
        await itemsApi.add({ id: newId(), ...changes });
      }
    } catch (e) {
      console.error('[items] save failed:', e);
      showToast('Error al guardar', 'error');
      return;
    }
    showToast(editing ? 'Artículo actualizado' : 'Artículo creado', 'success');
    setForm(null);
  }

  // Stable across renders, so the grid redraws only when the list does.
  const renderCard = useCallback(
    (item: Item) => (
      <ItemCard item={item} onEdit={() => setForm({ item })} onDelete={() => void removeItem(item)} />
    ),
    [],
  );

  return (
    <div className="ct-page">
      <div className="ct-header">
        <div>
          <h1 className="ct-header__title">Catálogo de Artículos</h1>
          {/* The count waits for the whole catalogue; the line keeps its place meanwhile. */}
          <p className="ct-header__subtitle">
            {items.complete && !items.failure ? `${all.length} artículos en catálogo` : '\u00a0'}
          </p>
        </div>
        <Button onClick={() => setForm({ item: null })}>
          <Plus size={18} aria-hidden="true" /> Nuevo Artículo
        </Button>
      </div>

      <SearchField value={search} onChange={setSearch} placeholder="Buscar por nombre, SKU, categoría..." />

      {shown && shown.length > 0 && (
        <WindowedGrid
          className="ct-grid"
          items={shown}
          renderItem={renderCard}
          label="Artículos"
          estimatedRowHeight={170}
          partial={!items.complete}
        />
      )}
      {items.failure && <ReadFailure what="los artículos" failure={items.failure} />}
      {items.value !== undefined && !items.failure && shown?.length === 0 && (
        <div className="ct-empty">
          <Package size={56} aria-hidden="true" />
          <p>{search ? 'Sin resultados' : 'No hay artículos en el catálogo.'}</p>
        </div>
      )}

      {form && <ItemFormModal item={form.item} onClose={() => setForm(null)} onSave={save} />}
    </div>
  );
}
