// Everything the editor offers once a document is issued: payments, the
// status actions, the conversion of a quote and the link to a source quote.
import { useRegisterPayment } from '../payments/useRegisterPayment';
import type { ActionContext } from './actionContext';
import { useQuoteConversion } from './useQuoteConversion';
import { useSourceQuote } from './useSourceQuote';
import { useStatusActions } from './useStatusActions';

export function useStatusFlow(context: ActionContext) {
  return {
    payment: useRegisterPayment(context),
    status: useStatusActions(context),
    conversion: useQuoteConversion(context),
    source: useSourceQuote(context.kind, context.form, context.loading),
  };
}

export type StatusFlow = ReturnType<typeof useStatusFlow>;
