// The data service of a document kind.
import { invoicesApi, quotesApi } from '../data/api';
import type { DocumentKind } from './types';

export function documentService(kind: DocumentKind) {
  return kind === 'invoice' ? invoicesApi : quotesApi;
}
