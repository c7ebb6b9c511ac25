// The documents page's "Recurrentes" tab: the kind's models, the search by
// name, running a model at once and deleting one.
import { useMemo, useRef, useState } from 'react';
import { useQueryAnswer } from '../../data/useQuery';
import { showToast } from '../../kit';
import type { DocumentKind } from '../types';
import { runRecurringNow } from './generation';
import type { RecurringModel } from './model';
import { recurringService } from './recurringService';

const TABLES = ['recurring_invoices', 'recurring_quotes'];

export function modelsMatching(models: readonly RecurringModel[], search: string): RecurringModel[] {
  const wanted = search.toLowerCase();
  return models.filter((m) =>
    String(m.name ?? '')
      .toLowerCase()
      .includes(wanted),
  );
}

export function useRecurringTab(kind: DocumentKind, search: string) {
  const service = recurringService(kind);
  const { value: models, failure } = useQueryAnswer(() => service.allOrThrow(), [kind], TABLES);
  const shown = useMemo(() => (models ? modelsMatching(models, search) : undefined), [models, search]);

  // A model runs once per press: a second press while its run is on its way is ignored.
  const running = useRef(new Set<string>());
  const [runningIds, setRunningIds] = useState<ReadonlySet<string>>(new Set());
  const track = (id: string, on: boolean) => {
    if (on) running.current.add(id);
    else running.current.delete(id);
    setRunningIds(new Set(running.current));
  };

  const run = async (model: RecurringModel) => {
    if (running.current.has(model.id)) return;
    track(model.id, true);
    try {
      if (await runRecurringNow(kind, model.id)) showToast('Generado borrador desde plantilla');
    } catch (e) {
      console.error('[Brenvaldo] recurring run failed:', e);
      showToast('Error al generar borrador', 'error');
    } finally {
      track(model.id, false);
    }
  };

  const remove = async (model: RecurringModel) => {
    if (!window.confirm('¿Eliminar?')) return;
    try {
      await service.delete(model.id);
      showToast('Eliminado correctamente');
    } catch (e) {
      console.error('[Brenvaldo] delete failed:', e);
      showToast('Error al eliminar', 'error');
    }
  };

  return { shown, failure, run, isRunning: (id: string) => runningIds.has(id), remove };
}
