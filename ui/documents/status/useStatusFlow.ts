// Everything the editor offers once a document is issued: payments, the
// status actions, the conversion of a quote and the link to a source quote.
import { useRegisterPayment } from '../payments/useRegisterPayment';
import type { Document, DocumentKind } from '../types';
import { useQuoteConversion } from './useQuoteConversion';
import { useSourceQuote } from './useSourceQuote';
import { useStatusActions } from './useStatusActions';

export interface StatusFlowContext {
  kind: DocumentKind;
  form: Document;
  patch: (changes: Partial<Document>) => void;
  run: (name: string, action: () => Promise<void>) => Promise<void>;
  hasSettings: boolean;
  loading: boolean;
}

export function useStatusFlow(context: StatusFlowContext) {
  return {
    payment: useRegisterPayment(context),
    status: useStatusActions(context),
    conversion: useQuoteConversion(context),
    source: useSourceQuote(context.kind, context.form, context.loading),
  };
}

export type StatusFlow = ReturnType<typeof useStatusFlow>;
