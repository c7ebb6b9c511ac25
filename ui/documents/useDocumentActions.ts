// The editor's own actions: save, issue, duplicate, unlock and the manual
// status. Each asks first where a question is due, runs once at a time, and
// reports its outcome in a toast.
import type { Dispatch, SetStateAction } from 'react';
import { showToast } from '../kit';
import { nextDocumentNumber } from './allocator';
import { todayUtc } from './dates';
import { documentService } from './documentService';
import { duplicateOf, isDraftNumber, storable } from './editorForm';
import { useBusyAction } from './useBusyAction';
import type { Document, DocumentKind } from './types';

interface ActionContext {
  kind: DocumentKind;
  form: Document;
  setForm: Dispatch<SetStateAction<Document>>;
  hasSettings: boolean;
  /** Why a field's text cannot be stored (an amount that is no number, a date that names no day), if one cannot. */
  unreadable: string | null;
  onClose: () => void;
}

export const UNREADABLE_AMOUNT =
  'Hay un importe o una cantidad que no es un número válido (usa por ejemplo 7,50): corrígelo antes de guardar';
export const UNREADABLE_DATE =
  'Hay una fecha que no existe o está incompleta (escribe por ejemplo 15/03/2026): corrígela antes de guardar';

const ISSUE_QUESTION =
  '¿Emitir documento definitivamente? Esto asignará un número oficial y bloqueará la edición.';
const UNLOCK_QUESTION =
  '¿Deseas volver este documento a modo borrador para editarlo? Perderá su estado actual pero mantendrá los datos.';
const DUPLICATE_QUESTION = '¿Crear un nuevo borrador basado en este documento?';

function hasClient(doc: Document): boolean {
  return typeof doc.contactId === 'string' && doc.contactId !== '';
}

export function useDocumentActions({ kind, form, setForm, hasSettings, unreadable, onClose }: ActionContext) {
  const { busy, run } = useBusyAction();
  const service = documentService(kind);

  const save = () =>
    run('save', async () => {
      if (unreadable) {
        showToast(unreadable, 'error');
        return;
      }
      if (!hasClient(form)) {
        showToast('Selecciona un cliente obligatoriamente', 'error');
        return;
      }
      if (!isDraftNumber(form.number)) {
        // Any other document with the number counts, not only the first one found
        // (which may be this very document).
        const all = await service.all();
        if (all.some((d) => d.number === form.number && d.id !== form.id)) {
          showToast(`El número ${form.number} ya existe.`, 'error');
          return;
        }
      }
      try {
        await service.put(storable(form));
      } catch (e) {
        console.error('[Brenvaldo] save failed:', e);
        showToast('Error al guardar', 'error');
        return;
      }
      showToast('Borrador guardado');
      onClose();
    });

  const issue = () =>
    run('issue', async () => {
      if (unreadable) {
        showToast(unreadable, 'error');
        return;
      }
      if (!hasClient(form)) {
        showToast('Selecciona un cliente obligatoriamente', 'error');
        return;
      }
      if (!hasSettings) {
        showToast('Error de configuración', 'error');
        return;
      }
      if (kind === 'invoice' && !form.dueDate) {
        showToast('Fecha de vencimiento es obligatoria para facturas', 'error');
        return;
      }
      if (!window.confirm(ISSUE_QUESTION)) return;
      try {
        const number = isDraftNumber(form.number) ? await nextDocumentNumber(kind) : form.number;
        const record: Document = { ...storable(form), number, status: 'sent', updatedAt: Date.now() };
        await service.put(record);
        setForm(record);
        showToast(`Documento emitido: ${number}`);
      } catch (e) {
        console.error('[Brenvaldo] issue failed:', e);
        showToast('Error al emitir documento', 'error');
      }
    });

  const duplicate = () =>
    run('duplicate', async () => {
      if (!window.confirm(DUPLICATE_QUESTION)) return;
      try {
        await service.add(duplicateOf(storable(form), kind, Date.now()));
      } catch (e) {
        console.error('[Brenvaldo] duplicate failed:', e);
        showToast('Error al duplicar', 'error');
        return;
      }
      showToast('Borrador duplicado creado');
      onClose();
    });

  const unlock = () => {
    if (!window.confirm(UNLOCK_QUESTION)) return;
    setForm((f) => ({ ...f, status: 'draft' }));
  };

  /** The manual status changes the form only; the next save stores it. */
  const changeStatus = (status: string) =>
    run('status', async () => {
      if (status === 'sent' && isDraftNumber(form.number)) {
        try {
          const number = await nextDocumentNumber(kind);
          setForm((f) => ({ ...f, number, status }));
        } catch (e) {
          console.error('[Brenvaldo] number allocation failed:', e);
          showToast('Error al emitir documento', 'error');
        }
        return;
      }
      setForm((f) => {
        const next = { ...f, status };
        if (status === 'paid' && kind === 'invoice' && !f.paidDate) {
          next.paidDate = todayUtc();
          if (!f.paidAmount) next.paidAmount = f.grandTotal;
        }
        return next;
      });
    });

  return { busy, run, save, issue, duplicate, unlock, changeStatus };
}
