// The live preview: the demo invoice for the demo client through the template
// being edited, with the company's settings, once the settings have been read.
import { memo } from 'react';
import { settingsApi } from '../../data/api';
import { useQuery } from '../../data/useQuery';
import DocumentPreview from '../DocumentPreview';
import type { RenderTemplate } from '../renderInput';
import { DEMO_CLIENT, DEMO_DOCUMENT } from './demo';

export const EditorPreview = memo(function EditorPreview({ template }: { template: RenderTemplate }) {
  const settings = useQuery(() => settingsApi.get(), [], ['settings']);
  return (
    <div className="tpl-ed__preview" data-testid="editor-preview">
      {settings !== undefined && (
        <div className="tpl-ed__page">
          <DocumentPreview
            doc={DEMO_DOCUMENT}
            client={DEMO_CLIENT}
            settings={settings ?? {}}
            template={template}
          />
        </div>
      )}
    </div>
  );
});
