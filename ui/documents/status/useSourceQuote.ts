// The quote an opened invoice was converted from: its number for the header
// link, and the way there.
import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { quotesApi } from '../../data/api';
import type { Document, DocumentKind } from '../types';

export function useSourceQuote(kind: DocumentKind, form: Document, loading: boolean) {
  const navigate = useNavigate();
  const [number, setNumber] = useState<string | null>(null);
  const quoteId = kind === 'invoice' && typeof form.quoteId === 'string' ? form.quoteId : '';

  useEffect(() => {
    if (loading || quoteId === '') return;
    let current = true;
    void quotesApi.get(quoteId).then((quote) => {
      if (current && quote) setNumber(quote.number ?? '');
    });
    return () => {
      current = false;
    };
  }, [loading, quoteId]);

  return {
    /** The source quote's number, or null while none was found. */
    number: quoteId === '' ? null : number,
    /** Opens the quote in place of the invoice; unsaved changes of the invoice are dropped. */
    open: () => navigate('/quotes', { state: { openId: quoteId } }),
  };
}
