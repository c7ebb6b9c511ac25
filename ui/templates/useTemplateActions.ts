// What the templates page does with a template: store the editor's result,
// duplicate, delete and make it the default of its kind. Each reports its
// outcome in a toast; a failed write leaves the list as it was. An action
// pressed again on a template while it still runs there is ignored, so two
// quick presses of "Duplicar" make one copy.
import { useRef, useState } from 'react';
import { templatesApi } from '../data/api';
import { newId } from '../data/uuid';
import { showToast } from '../kit';
import { deepCopy } from './editor/editorTemplate';
import type { DocumentTemplate } from './types';

/** The editor while it is open: the stored template it started from, and where its work is stored. */
export interface EditorSession {
  initialData: DocumentTemplate | null;
  /**
   * The id the edited template is stored under: the stored template's, or,
   * once a new one has been added, the new one's, so that a retry after a
   * failed default change updates it instead of adding a second copy.
   */
  storedId: string | null;
}

async function attempt(step: () => Promise<unknown>, failure: string, what: string): Promise<boolean> {
  try {
    await step();
    return true;
  } catch (e) {
    console.error(`[templates] ${what} failed:`, e);
    showToast(failure, 'error');
    return false;
  }
}

export function useTemplateActions() {
  const [session, setSession] = useState<EditorSession | null>(null);
  const running = useRef(new Set<string>());

  /** Runs the action on the template unless the same action still runs on it. */
  async function once(action: string, template: DocumentTemplate, step: () => Promise<void>) {
    const key = `${action}:${template.id}`;
    if (running.current.has(key)) return;
    running.current.add(key);
    try {
      await step();
    } finally {
      running.current.delete(key);
    }
  }

  const openEditor = (template: DocumentTemplate | null) =>
    setSession({ initialData: template, storedId: template?.id ?? null });
  const closeEditor = () => setSession(null);

  async function save(edited: DocumentTemplate): Promise<void> {
    if (!session) return;
    let id = session.storedId;
    try {
      if (id) {
        await templatesApi.update(id, { ...edited, id });
        showToast('Plantilla actualizada', 'success');
      } else {
        const added = newId();
        await templatesApi.add({ ...edited, id: added });
        id = added;
        setSession({ ...session, storedId: added });
        showToast('Plantilla creada', 'success');
      }
      if (edited.isDefault) await templatesApi.setDefault(edited.type, id);
    } catch (e) {
      console.error('[templates] save failed:', e);
      showToast('Error al guardar plantilla', 'error');
      return;
    }
    closeEditor();
  }

  const duplicate = (template: DocumentTemplate) =>
    once('duplicate', template, async () => {
      const copy = {
        ...deepCopy(template),
        id: newId(),
        name: `${template.name ?? ''} (Copia)`,
        isDefault: false,
      };
      if (await attempt(() => templatesApi.add(copy), 'Error al duplicar plantilla', 'duplicate'))
        showToast('Plantilla duplicada', 'success');
    });

  const remove = (template: DocumentTemplate) =>
    once('delete', template, async () => {
      if (!window.confirm('¿Eliminar esta plantilla?')) return;
      if (await attempt(() => templatesApi.delete(template.id), 'Error al eliminar plantilla', 'delete'))
        showToast('Plantilla eliminada', 'success');
    });

  const makeDefault = (template: DocumentTemplate) =>
    once('default', template, async () => {
      const done = await attempt(
        () => templatesApi.setDefault(template.type, template.id),
        'Error al establecer la plantilla predeterminada',
        'default change',
      );
      if (done) showToast(`Plantilla "${template.name ?? ''}" establecida como predeterminada`, 'success');
    });

  return { session, openEditor, closeEditor, save, duplicate, remove, makeDefault };
}
