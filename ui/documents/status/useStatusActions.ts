// "Aceptar", "Rechazar" and "Anular": after the question, the new status is
// stored first; the form shows it only once the store has taken it.
import { showToast } from '../../kit';
import { documentService } from '../documentService';
import type { ActionContext } from './actionContext';
import { STATUS_ACTIONS, statusToast, type StatusAction } from './transitions';

export const STATUS_FAILED = 'Error al actualizar el estado';

export function useStatusActions({ kind, form, patch, run }: ActionContext) {
  const apply = (action: StatusAction) =>
    run(action, async () => {
      if (!form.id) return;
      const { status, question } = STATUS_ACTIONS[action];
      if (!window.confirm(question)) return;
      const changes = { status, updatedAt: Date.now() };
      try {
        await documentService(kind).update(form.id, changes);
      } catch (e) {
        console.error('[Brenvaldo] status update failed:', e);
        showToast(STATUS_FAILED, 'error');
        return;
      }
      patch(changes);
      showToast(statusToast(status));
    });

  return { apply };
}
