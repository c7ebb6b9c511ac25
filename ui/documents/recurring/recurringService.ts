// The data service of a kind's recurring models.
import { recurringInvoicesApi, recurringQuotesApi } from '../../data/api';
import type { DocumentKind } from '../types';

export function recurringService(kind: DocumentKind) {
  return kind === 'invoice' ? recurringInvoicesApi : recurringQuotesApi;
}
