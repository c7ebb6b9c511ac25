// The totals panel: the tax breakdown (unrounded) and the stored totals.
import { useMemo } from 'react';
import { Card } from '../kit';
import { formatAmount, formatEuro } from '../kit/formats';
import { breakdownRows, computeDocumentTotals } from './totals';
import type { Document, DocumentKind } from './types';

interface TotalsPanelProps {
  kind: DocumentKind;
  form: Document;
  draft: boolean;
}

function Row({ label, value, testId }: { label: string; value: string; testId: string }) {
  return (
    <div className="doc-totals__row">
      <span>{label}</span>
      <span data-testid={testId}>{value}</span>
    </div>
  );
}

export function TotalsPanel({ kind, form, draft }: TotalsPanelProps) {
  // Only a change of the lines changes the breakdown: a key in the notes or a date leaves it be.
  const groups = useMemo(() => breakdownRows(computeDocumentTotals(form.lines)), [form.lines]);
  const paid = form.paidAmount ?? 0;
  return (
    <Card noHover className="doc-card doc-totals">
      {groups.length > 0 && (
        <div className="doc-totals__breakdown" data-testid="tax-breakdown">
          <div className="doc-card__heading">Desglose Impuestos</div>
          {groups.map((g) => (
            <div key={g.rate} className="doc-totals__row text-sm text-muted">
              <span>
                {g.rate}% IVA sobre {formatAmount(g.base)}€
              </span>
              <span>{formatEuro(g.vat)}</span>
            </div>
          ))}
        </div>
      )}
      <Row label="Base Imponible" value={formatEuro(form.baseTotal)} testId="base-total" />
      <Row label="IVA Total" value={formatEuro(form.vatTotal)} testId="vat-total" />
      {form.retentionTotal > 0 && (
        <Row label="Retención IRPF" value={`-${formatEuro(form.retentionTotal)}`} testId="retention-total" />
      )}
      <div className="doc-totals__grand">
        <span>TOTAL ESTIMADO</span>
        <span data-testid="grand-total">{formatEuro(form.grandTotal)}</span>
      </div>
      {kind === 'invoice' && !draft && paid > 0 && (
        <>
          <Row label="Pagado" value={formatEuro(paid)} testId="paid-amount" />
          <Row label="Pendiente" value={formatEuro(form.grandTotal - paid)} testId="pending-amount" />
        </>
      )}
    </Card>
  );
}
