// Records of the items table, as the catalogue writes them. Records that
// arrive through an import or a restore may lack any field, so readers treat
// every field as possibly missing at run time.

export interface Item {
  id: string;
  name: string;
  description?: string;
  /** The item's own reference code. */
  sku?: string;
  category?: string;
  /** Unit price in euros, before VAT. */
  price: number;
  /** VAT rate in percent; readers take 21 when it is missing. */
  vatPct?: number;
  /** Unit of measure shown on document lines. */
  unit?: string;
  active?: boolean;
  /** "product"; written only by the CSV import. */
  type?: string;
  createdAt?: number;
  updatedAt?: number;
}
