// The header actions that move an issued document's status on: accepting or
// rejecting a quote, converting an accepted one, and registering a payment of
// an invoice or annulling it.
import { Ban, Banknote, Check, FileOutput, Link2, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { Button } from '../../kit';
import type { DocumentKind } from '../types';
import { offeredActions, STATUS_ACTIONS, type StatusAction } from './transitions';
import type { StatusFlow } from './useStatusFlow';
import './status.css';

interface StatusButtonsProps {
  kind: DocumentKind;
  status: string;
  busy: boolean;
  flow: StatusFlow;
}

const ICONS: Record<StatusAction, ReactNode> = {
  accept: <Check size={16} aria-hidden="true" />,
  reject: <X size={16} aria-hidden="true" />,
  void: <Ban size={16} aria-hidden="true" />,
};

export function StatusButtons({ kind, status, busy, flow }: StatusButtonsProps) {
  const offered = offeredActions(kind, status);
  const statusButton = (action: StatusAction) => (
    <Button
      key={action}
      variant={action === 'accept' ? 'success' : 'danger'}
      onClick={() => void flow.status.apply(action)}
      disabled={busy}
    >
      {ICONS[action]}
      <span>{STATUS_ACTIONS[action].label}</span>
    </Button>
  );
  return (
    <>
      {offered.statusActions.filter((a) => a !== 'void').map(statusButton)}
      {offered.convert && (
        <Button onClick={flow.conversion.open} disabled={busy}>
          <FileOutput size={16} aria-hidden="true" />
          <span>Convertir a Factura</span>
        </Button>
      )}
      {offered.registerPayment && (
        <Button variant="success" onClick={flow.payment.open} disabled={busy}>
          <Banknote size={16} aria-hidden="true" />
          <span>Registrar Cobro</span>
        </Button>
      )}
      {offered.statusActions.filter((a) => a === 'void').map(statusButton)}
    </>
  );
}

/** " Origen: " and the number of the quote an invoice came from. */
export function SourceQuoteLink({ number, onOpen }: { number: string | null; onOpen: () => void }) {
  if (number === null) return null;
  return (
    <button type="button" className="conv-origin" onClick={onOpen}>
      <Link2 size={14} aria-hidden="true" />
      <span> Origen: {number}</span>
    </button>
  );
}
