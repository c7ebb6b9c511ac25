import { Package, Pencil, Tag, Trash2 } from 'lucide-react';
import { Card, IconButton, text } from '../kit';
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
  const name = text(item.name);
  const sku = text(item.sku);
  const description = text(item.description);
  const category = text(item.category);
  return (
    <Card className="ct-card ct-card--item" data-testid="item-card">
      <div className="ct-card__head">
        <div className="ct-item-icon" aria-hidden="true">
          <Package size={22} />
        </div>
        <div className="ct-card__heading">
          <h3 className="ct-card__name" title={name}>
            {name}
          </h3>
          {sku && <span className="ct-sku">{sku}</span>}
        </div>
      </div>
      {description && <p className="ct-description">{description}</p>}
      <div className="ct-card__foot">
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
      </div>
      <div className="ct-actions">
        <IconButton tone="blue" label="Editar" tooltip={false} onClick={onEdit}>
          <Pencil size={16} aria-hidden="true" />
        </IconButton>
        <IconButton tone="red" label="Eliminar" tooltip={false} onClick={onDelete}>
          <Trash2 size={16} aria-hidden="true" />
        </IconButton>
      </div>
    </Card>
  );
}
