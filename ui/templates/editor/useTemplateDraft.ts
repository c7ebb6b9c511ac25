// The template being edited and the changes the editor's controls make to it.
// Every change is a functional update, so the handlers stay the same across
// renders and a block row that did not change is not drawn again.
import { useCallback, useState } from 'react';
import type { DocumentTemplate, LayoutBlock } from '../types';
import { openTemplate, type EditorConfig, type EditorTemplate } from './editorTemplate';

type Design = EditorConfig['design'];
type Background = Design['background'];

export interface TemplateDraft {
  template: EditorTemplate;
  tagsText: string;
  change(changes: Partial<EditorTemplate>): void;
  setConfig(config: EditorConfig): void;
  changeLayout(change: (layout: LayoutBlock[]) => LayoutBlock[]): void;
  changeDesign(changes: Partial<Design>): void;
  changeBackground(changes: Partial<Background>): void;
}

export function useTemplateDraft(
  initialData: DocumentTemplate | null | undefined,
  type: string,
): TemplateDraft {
  const [opened] = useState(() => openTemplate(initialData, type));
  const [template, setTemplate] = useState(opened.template);

  const change = useCallback(
    (changes: Partial<EditorTemplate>) => setTemplate((t) => ({ ...t, ...changes })),
    [],
  );
  const changeConfig = useCallback(
    (next: (config: EditorConfig) => EditorConfig) => setTemplate((t) => ({ ...t, config: next(t.config) })),
    [],
  );
  const setConfig = useCallback((config: EditorConfig) => changeConfig(() => config), [changeConfig]);
  const changeLayout = useCallback(
    (next: (layout: LayoutBlock[]) => LayoutBlock[]) =>
      changeConfig((c) => ({ ...c, layout: next(c.layout) })),
    [changeConfig],
  );
  const changeDesign = useCallback(
    (changes: Partial<Design>) => changeConfig((c) => ({ ...c, design: { ...c.design, ...changes } })),
    [changeConfig],
  );
  const changeBackground = useCallback(
    (changes: Partial<Background>) =>
      changeConfig((c) => ({
        ...c,
        design: { ...c.design, background: { ...c.design.background, ...changes } },
      })),
    [changeConfig],
  );

  return {
    template,
    tagsText: opened.tagsText,
    change,
    setConfig,
    changeLayout,
    changeDesign,
    changeBackground,
  };
}
