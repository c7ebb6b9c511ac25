// Plain rules of the items catalogue: search, price display, form values and
// what a save writes.
import { amountOf, readDecimal } from '../kit/decimal';
import { text } from '../data/records/members';
import { formatEuros } from '../kit/formats';
import { keysHold, searchKeys } from '../kit/searchIndex';
import type { Item } from './types';

export const DEFAULT_VAT = 21;
export const DEFAULT_UNIT = 'ud.';

/** A price in the es-ES currency format; a missing or unreadable value shows as 0. */
export function formatItemPrice(price: unknown): string {
  return formatEuros(amountOf(price) ?? 0);
}

/** The VAT rate a card shows: the stored rate, 21 when the item has none (a stored 0 stays 0). */
export function itemVat(item: Partial<Item>): number {
  return amountOf(item.vatPct) ?? DEFAULT_VAT;
}

/** The fields the search looks in: the name, the SKU and the category. */
export function itemSearchFields(item: Partial<Item>): (string | undefined)[] {
  return [item.name, item.sku, item.category];
}

/** Whether an item is shown for a search text: its name, SKU or category holds it, whatever the case. */
export function matchesItemSearch(item: Partial<Item>, search: string): boolean {
  return keysHold(searchKeys(itemSearchFields(item)), search);
}

export interface ItemFormValues {
  name: string;
  sku: string;
  category: string;
  description: string;
  price: string;
  vatPct: string;
  unit: string;
}

/** What the form shows when it opens: the stored values, 21 % and "ud." when the item has none. */
export function itemFormValues(item?: Partial<Item> | null): ItemFormValues {
  const price = item?.price as unknown;
  return {
    name: item?.name ?? '',
    sku: item?.sku ?? '',
    category: item?.category ?? '',
    description: item?.description ?? '',
    price: typeof price === 'number' && Number.isFinite(price) ? String(price) : (text(price) ?? ''),
    vatPct: String(item ? itemVat(item) : DEFAULT_VAT),
    unit: item?.unit || DEFAULT_UNIT,
  };
}

export interface ItemChanges {
  name: string;
  description: string;
  sku: string;
  category: string;
  unit: string;
  price: number;
  vatPct: number;
  active: true;
}

/** The fields a save writes: texts as typed, the price as a number (0 when unreadable), the VAT (21 when empty). */
export function itemChanges(values: ItemFormValues): ItemChanges {
  return {
    name: values.name,
    description: values.description,
    sku: values.sku,
    category: values.category,
    unit: values.unit,
    price: readDecimal(values.price) ?? 0,
    vatPct: readDecimal(values.vatPct) ?? DEFAULT_VAT,
    active: true,
  };
}
