// The lists the editor reads and keeps current; each is undefined until answered.
import { contactsApi, itemsApi, settingsApi, templatesApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import type { Contact } from '../data/records';
import type { EditorItem, EditorTemplate } from './editorForm';
import type { DocumentKind } from './types';

export type EditorSettings = Record<string, unknown>;

export interface EditorLists {
  clients: Contact[] | undefined;
  kindTemplates: EditorTemplate[] | undefined;
  items: EditorItem[] | undefined;
  settingsList: EditorSettings[] | undefined;
}

export function useEditorLists(kind: DocumentKind): EditorLists {
  const clients = useQuery(() => contactsApi.byType('client'), [], ['contacts']);
  const kindTemplates = useQuery(() => templatesApi.byType(kind), [kind], ['templates']);
  const items = useQuery(() => itemsApi.all(), [], ['items']);
  const settingsList = useQuery(() => settingsApi.all(), [], ['settings']);
  return { clients, kindTemplates, items, settingsList };
}
