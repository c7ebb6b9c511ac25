import { Search } from 'lucide-react';
import { Card, DateInput, Input, Select } from '../kit';
import { ALL, type ExpenseFilters } from './filters';
import type { SupplierRef } from './types';

export interface FilterCardProps {
  filters: ExpenseFilters;
  onChange: (filters: ExpenseFilters) => void;
  suppliers: readonly SupplierRef[];
  categories: readonly string[];
}

/** Search, date range, supplier and category. */
export function FilterCard({ filters, onChange, suppliers, categories }: FilterCardProps) {
  const set = (key: keyof ExpenseFilters) => (e: { target: { value: string } }) =>
    onChange({ ...filters, [key]: e.target.value });
  return (
    <Card noHover className="ex-filters">
      <div className="ex-filters__search">
        <Input
          label="Búsqueda"
          type="text"
          className="ex-filters__search-input"
          placeholder="Concepto o proveedor..."
          value={filters.search}
          onChange={set('search')}
        />
        <Search size={16} className="ex-filters__search-icon" aria-hidden="true" />
      </div>
      <DateInput label="Desde" value={filters.start} onValue={(start) => onChange({ ...filters, start })} />
      <DateInput label="Hasta" value={filters.end} onValue={(end) => onChange({ ...filters, end })} />
      <Select
        label="Proveedor"
        value={filters.supplierId}
        onChange={set('supplierId')}
        options={[
          { value: ALL, label: 'Todos' },
          ...suppliers.map((s) => ({ value: s.id, label: s.name ?? '' })),
        ]}
      />
      <Select
        label="Categoría"
        value={filters.category}
        onChange={set('category')}
        options={[{ value: ALL, label: 'Todas' }, ...categories.map((c) => ({ value: c, label: c }))]}
      />
    </Card>
  );
}
