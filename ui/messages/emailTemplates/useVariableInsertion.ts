// The block properties panel's state: the edits it hands to the editor, and
// a variable put into the focused text field at its cursor (or added to the
// block's content when no field of the panel has the focus).
import { useLayoutEffect, useRef } from 'react';
import { insertAtSelection } from './editorModel';
import type { EmailBlock, EmailBlockStyles } from '../../data/records';

type TextMember = 'content' | 'href';

export interface BlockEdits {
  updateBlock: (id: string, changes: Partial<Pick<EmailBlock, TextMember>>) => void;
  updateBlockStyle: <K extends keyof EmailBlockStyles>(
    id: string,
    member: K,
    value: EmailBlockStyles[K],
  ) => void;
  removeBlock: (id: string) => void;
}

/** A text field of the panel that a variable may go into. */
function editableField(element: Element | null): HTMLInputElement | HTMLTextAreaElement | null {
  if (element instanceof HTMLTextAreaElement) return element;
  if (element instanceof HTMLInputElement && ['text', 'url', 'search', ''].includes(element.type))
    return element;
  return null;
}

/** The panel's element and the insertion of a variable into the block shown. */
export function useVariableInsertion(block: EmailBlock | undefined, edits: BlockEdits) {
  const panel = useRef<HTMLDivElement>(null);
  const restoreCursor = useRef<{ field: HTMLInputElement | HTMLTextAreaElement; cursor: number } | null>(
    null,
  );

  // After a variable went into a field, the cursor stands just after it.
  useLayoutEffect(() => {
    const pending = restoreCursor.current;
    if (!pending) return;
    restoreCursor.current = null;
    if (document.activeElement === pending.field)
      pending.field.setSelectionRange(pending.cursor, pending.cursor);
  });

  function insertVariable(placeholder: string) {
    if (!block) return;
    const focused = editableField(document.activeElement);
    if (focused && panel.current?.contains(focused)) {
      const member: TextMember = focused.name === 'href' ? 'href' : 'content';
      const current = typeof block[member] === 'string' ? (block[member] as string) : '';
      const { text, cursor } = insertAtSelection(
        current,
        placeholder,
        focused.selectionStart,
        focused.selectionEnd,
      );
      restoreCursor.current = { field: focused, cursor };
      edits.updateBlock(block.id, { [member]: text });
    } else {
      edits.updateBlock(block.id, { content: (block.content ?? '') + placeholder });
    }
  }

  return { panel, insertVariable };
}
