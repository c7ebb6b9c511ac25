import { offeredActions, STATUS_ACTIONS, statusToast, type StatusAction } from './transitions';
import { INVOICE_STATUSES, QUOTE_STATUSES, type DocumentKind } from '../types';

describe('offeredActions', () => {
  // Every status of each kind: what the header offers, as button labels.
  const shown: Record<DocumentKind, Record<string, string[]>> = {
    invoice: {
      draft: [],
      sent: ['Registrar Cobro', 'Anular'],
      overdue: ['Registrar Cobro', 'Anular'],
      paid: [],
      refunded: [],
      void: [],
    },
    quote: {
      draft: [],
      sent: ['Aceptar', 'Rechazar'],
      accepted: ['Convertir a Factura'],
      rejected: [],
      converted: [],
      overdue: [],
      void: [],
    },
  };
  const labels = (kind: DocumentKind, status: string) => {
    const offered = offeredActions(kind, status);
    return [
      ...offered.statusActions.filter((a) => a !== 'void').map((a: StatusAction) => STATUS_ACTIONS[a].label),
      ...(offered.convert ? ['Convertir a Factura'] : []),
      ...(offered.registerPayment ? ['Registrar Cobro'] : []),
      ...offered.statusActions.filter((a) => a === 'void').map((a) => STATUS_ACTIONS[a].label),
    ];
  };

  it('covers every status of both kinds', () => {
    expect(Object.keys(shown.invoice).sort()).toEqual([...INVOICE_STATUSES].sort());
    expect(Object.keys(shown.quote).sort()).toEqual([...QUOTE_STATUSES].sort());
  });

  it.each([
    ...Object.entries(shown.invoice).map(([status, want]) => ['invoice', status, want] as const),
    ...Object.entries(shown.quote).map(([status, want]) => ['quote', status, want] as const),
    ['invoice', 'imported-odd', []] as const,
  ])('%s in status %s offers %j', (kind, status, want) => {
    expect(labels(kind, status)).toEqual(want);
  });
});

describe('STATUS_ACTIONS', () => {
  it.each([
    ['accept', 'accepted', '¿Marcar presupuesto como ACEPTADO?', 'Estado actualizado a: ACCEPTED'],
    ['reject', 'rejected', '¿Marcar presupuesto como RECHAZADO?', 'Estado actualizado a: REJECTED'],
    [
      'void',
      'void',
      '¿ANULAR este documento? Esta acción bloqueará la edición.',
      'Estado actualizado a: VOID',
    ],
  ] as const)('%s sets %s after asking %s', (action, status, question, toast) => {
    expect(STATUS_ACTIONS[action]).toMatchObject({ status, question });
    expect(statusToast(status)).toBe(toast);
  });
});
