import { Card, formatEuros } from '../kit';
import type { ExpenseTotals } from './totals';

/**
 * The three sums over the shown expenses; "—" in each when the expenses
 * could not be read, so a failed read never shows as zero spent.
 */
export function TotalsCards({ totals }: { totals: ExpenseTotals | null }) {
  const cards = [
    { label: 'Base Imponible', value: totals?.base, strong: false },
    { label: 'IVA Soportado', value: totals?.vat, strong: false },
    { label: 'Total Gastos', value: totals?.total, strong: true },
  ];
  return (
    <div className="ex-totals">
      {cards.map((card) => (
        <Card key={card.label} noHover className="ex-total" data-testid="expense-total">
          <p className="ex-total__label">{card.label}</p>
          <p className={card.strong ? 'ex-total__value ex-total__value--strong' : 'ex-total__value'}>
            {card.value === undefined ? '—' : formatEuros(card.value)}
          </p>
        </Card>
      ))}
    </div>
  );
}
