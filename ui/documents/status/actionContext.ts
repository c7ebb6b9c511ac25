// What the status, payment and conversion actions take from the editor.
import type { Document, DocumentKind } from '../types';

export interface ActionContext {
  kind: DocumentKind;
  form: Document;
  /** Merges changes into the form. */
  patch: (changes: Partial<Document>) => void;
  /** The editor's one-action-at-a-time runner. */
  run: (name: string, action: () => Promise<void>) => Promise<void>;
  /** The settings record has been read and exists. */
  hasSettings: boolean;
  /** The form is still being set up. */
  loading: boolean;
}
