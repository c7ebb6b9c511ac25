import { Package, Pencil, Tag, Trash2 } from 'lucide-react';
import { IconButton, RecordCard } from '../kit';
import { formatItemPrice, itemVat } from './itemRules';
import type { Item } from './types';

export function ItemCard({
  item,
  onEdit,
  onDelete,
}: {
  item: Item;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const name = item.name ?? '';
  const sku = item.sku ?? '';
  const description = item.description ?? '';
  const category = item.category ?? '';
  return (
    <RecordCard
      className="ct-card--item"
      data-testid="item-card"
      mark={
        <div className="ct-item-icon" aria-hidden="true">
          <Package size={22} />
        </div>
      }
      name={name}
      tag={sku && <span className="ct-sku">{sku}</span>}
      foot={
        <>
          {category && (
            <span className="ct-chip">
              <Tag size={12} aria-hidden="true" />
              <span className="ct-chip__text" title={category}>
                {category}
              </span>
            </span>
          )}
          <span>{`IVA ${itemVat(item)}%`}</span>
          <span className="ct-price">{formatItemPrice(item.price)}</span>
        </>
      }
      actions={
        <>
          <IconButton tone="blue" label="Editar" tooltip={false} onClick={onEdit}>
            <Pencil size={16} aria-hidden="true" />
          </IconButton>
          <IconButton tone="red" label="Eliminar" tooltip={false} onClick={onDelete}>
            <Trash2 size={16} aria-hidden="true" />
          </IconButton>
        </>
      }
    >
      {description && <p className="ct-description">{description}</p>}
    </RecordCard>
  );
}
