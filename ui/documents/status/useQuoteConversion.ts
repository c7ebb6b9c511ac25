// "Convertir a Factura": checks, the template dialog, then a new draft invoice
// and the quote marked converted. An invoice already made from the quote (by
// a try whose quote update failed, also in an earlier opening) is looked for
// first, so a retry only marks the quote again and never makes a second one.
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { invoicesApi, quotesApi, templatesApi } from '../../data/api';
import { useQuery } from '../../data/useQuery';
import { showToast } from '../../kit';
import { storable } from '../editorForm';
import type { ActionContext } from './actionContext';
import { convertedInvoice, preselectedTemplate } from './conversion';

export function useQuoteConversion({ kind, form, hasSettings, run }: ActionContext) {
  const navigate = useNavigate();
  const invoiceTemplates = useQuery(() => templatesApi.byType('invoice'), [], ['templates']) ?? [];
  const [isOpen, setOpen] = useState(false);
  const [templateId, setTemplateId] = useState('');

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
        invoiceId =
          (await invoicesApi.findIdByQuote(form.id)) ??
          (await invoicesApi.add(convertedInvoice(storable(form), templateId, Date.now())));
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
