// The editor's recurring mode: whether it is on, the model form, opening a
// stored model and saving the model ("Guardar Plantilla").
import { useState } from 'react';
import { showToast } from '../../kit';
import { blankForm, storable } from '../editorForm';
import { useBusyAction } from '../useBusyAction';
import type { Document, DocumentKind } from '../types';
import {
  documentOfModel,
  formOfModel,
  modelProblem,
  modelToStore,
  newModelForm,
  type ModelForm,
} from './model';
import { recurringService } from './recurringService';

const PROBLEM_TEXTS = {
  name: 'El nombre del modelo recurrente es obligatorio',
  nextRun: 'Indica la fecha de la próxima ejecución',
} as const;

interface RecurringEditorInput {
  kind: DocumentKind;
  isRecurringMode: boolean;
  onClose: () => void;
}

export function useRecurringEditor({ kind, isRecurringMode, onClose }: RecurringEditorInput) {
  const [on, setOn] = useState(isRecurringMode);
  const [model, setModel] = useState<ModelForm>(() => newModelForm(Date.now()));
  const { busy, run } = useBusyAction();
  const service = recurringService(kind);

  /** Reads a stored model into the model form; answers the form document it gives, null when missing. */
  const loadStored = async (id: string): Promise<Document | null> => {
    const stored = await service.get(id);
    if (!stored) return null;
    setModel(formOfModel(stored));
    return documentOfModel(blankForm(), stored);
  };

  /** Stores the model from the model form and the form document; a field that cannot be stored (`unreadable`) stops it. */
  const save = (form: Document, unreadable: string | null) =>
    run('saveModel', async () => {
      const problem = modelProblem(model);
      if (problem) {
        showToast(PROBLEM_TEXTS[problem], 'error');
        return;
      }
      if (unreadable) {
        showToast(unreadable, 'error');
        return;
      }
      try {
        await service.put(modelToStore(model, storable(form), Date.now()));
      } catch (e) {
        console.error('[Brenvaldo] recurring model save failed:', e);
        showToast('Error al guardar recurrente', 'error');
        return;
      }
      showToast('Plantilla recurrente guardada');
      onClose();
    });

  return {
    on,
    setOn,
    model,
    patchModel: (changes: Partial<ModelForm>) => setModel((m) => ({ ...m, ...changes })),
    loadStored,
    save,
    busy,
  };
}

export type RecurringEditor = ReturnType<typeof useRecurringEditor>;
