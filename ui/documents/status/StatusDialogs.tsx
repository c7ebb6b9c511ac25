// The dialogs the status actions open over the editor.
import { RegisterPaymentModal } from '../payments/RegisterPaymentModal';
import type { Document, DocumentKind } from '../types';
import { ConvertQuoteDialog } from './ConvertQuoteDialog';
import type { StatusFlow } from './useStatusFlow';

interface StatusDialogsProps {
  kind: DocumentKind;
  form: Document;
  flow: StatusFlow;
  busy: boolean;
}

export function StatusDialogs({ kind, form, flow, busy }: StatusDialogsProps) {
  const { payment, conversion } = flow;
  return (
    <>
      {kind === 'invoice' && (
        <RegisterPaymentModal
          isOpen={payment.isOpen}
          onClose={payment.close}
          doc={form}
          onSave={payment.register}
        />
      )}
      <ConvertQuoteDialog
        isOpen={conversion.isOpen}
        onClose={conversion.close}
        templates={conversion.invoiceTemplates}
        templateId={conversion.templateId}
        onTemplate={conversion.setTemplateId}
        onConfirm={conversion.confirm}
        busy={busy}
      />
    </>
  );
}
