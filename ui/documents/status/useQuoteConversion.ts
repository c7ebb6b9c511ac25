// "Convertir a Factura": checks, the template dialog, then a new draft invoice
// and the quote marked converted. The invoice made by a try whose quote update
// failed is remembered, so a retry only updates the quote again.
import { useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { invoicesApi, quotesApi, templatesApi } from '../../data/api';
import { useQuery } from '../../data/useQuery';
import { showToast } from '../../kit';
import { storable, type EditorTemplate } from '../editorForm';
import type { ActionContext } from './actionContext';
import { convertedInvoice, preselectedTemplate } from './conversion';

export function useQuoteConversion({ kind, form, hasSettings, run }: ActionContext) {
  const navigate = useNavigate();
  const invoiceTemplates =
    useQuery(() => templatesApi.byType<EditorTemplate>('invoice'), [], ['templates']) ?? [];
  const [isOpen, setOpen] = useState(false);
  const [templateId, setTemplateId] = useState('');
  // The invoice already made from this quote by an earlier, failed try.
  const made = useRef<{ quoteId: string; invoiceId: string } | null>(null);

  const open = () => {
    if (kind !== 'quote') return;
    if (typeof form.contactId !== 'string' || form.contactId === '') {
      showToast('Guarda el presupuesto primero o selecciona cliente', 'error');
      return;
    }
    if (!form.id) {
      showToast('Guarda el presupuesto antes de convertir', 'error');
      return;
    }
    setTemplateId(preselectedTemplate(invoiceTemplates));
    setOpen(true);
  };

  const confirm = () =>
    run('convert', async () => {
      if (!hasSettings) {
        showToast('Error de configuración', 'error');
        return;
      }
      if (!templateId) {
        showToast('Selecciona una plantilla', 'error');
        return;
      }
      let invoiceId: string;
      try {
        if (made.current?.quoteId === form.id) {
          invoiceId = made.current.invoiceId;
        } else {
          invoiceId = await invoicesApi.add(convertedInvoice(storable(form), templateId, Date.now()));
          made.current = { quoteId: form.id, invoiceId };
        }
        await quotesApi.update(form.id, { status: 'converted' });
      } catch (e) {
        console.error('[Brenvaldo] conversion failed:', e);
        showToast('Error al convertir', 'error');
        return;
      }
      showToast('Presupuesto convertido a Factura Borrador');
      setOpen(false);
      // Leaving the quotes page closes this editor; the invoices page opens the new invoice.
      navigate('/invoices', { state: { openId: invoiceId } });
    });

  return {
    isOpen,
    open,
    close: () => setOpen(false),
    confirm,
    invoiceTemplates,
    templateId,
    setTemplateId,
  };
}
