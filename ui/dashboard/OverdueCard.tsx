import { TriangleAlert } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Card } from '../kit';
import { formatEuroWhole } from '../kit/formats';
import { invoiceTitle } from './format';
import type { DashboardInvoice } from './stats';

export const OVERDUE_ROWS = 5;

export interface OverdueCardProps {
  invoices: readonly DashboardInvoice[];
  /** The client's name shown under an invoice, "—" when there is none. */
  clientOf: (invoice: DashboardInvoice) => string;
}

/** The first overdue invoices, in the order of the invoices list. */
export function OverdueCard({ invoices, clientOf }: OverdueCardProps) {
  const navigate = useNavigate();
  return (
    <Card noHover className="db-overdue">
      <h2 className="db-card-title">
        <TriangleAlert size={18} className="db-ink--red" aria-hidden="true" /> Facturas vencidas
      </h2>
      <ul className="db-overdue__list">
        {invoices.slice(0, OVERDUE_ROWS).map((invoice) => (
          <li key={invoice.id} className="db-overdue__row" data-testid="overdue-row">
            <div>
              <p className="db-overdue__number">{invoiceTitle(invoice)}</p>
              <p className="db-overdue__client">{clientOf(invoice)}</p>
            </div>
            <div className="db-overdue__right">
              <p className="db-overdue__amount">
                {formatEuroWhole(typeof invoice.grandTotal === 'number' ? invoice.grandTotal : 0)}
              </p>
              <button type="button" className="db-overdue__view" onClick={() => navigate('/invoices')}>
                Ver
              </button>
            </div>
          </li>
        ))}
      </ul>
    </Card>
  );
}
