// "/templates": the visual templates of invoices and quotes, one tab per
// kind, with the editor to create and change them.
import { useState } from 'react';
import { Plus } from 'lucide-react';
import { templatesApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { Button } from '../kit';
import TemplateEditor from './editor/TemplateEditor';
import { TemplateCard } from './TemplateCard';
import type { TemplateKind } from './types';
import { useTemplateActions } from './useTemplateActions';
import './templatesPage.css';

const TABS: { kind: TemplateKind; label: string }[] = [
  { kind: 'invoice', label: 'Facturas' },
  { kind: 'quote', label: 'Presupuestos' },
];

export default function TemplatesPage() {
  const templates = useQuery(() => templatesApi.all(), [], ['templates']) ?? [];
  const [kind, setKind] = useState<TemplateKind>('invoice');
  const actions = useTemplateActions();
  const shown = templates.filter((t) => t && t.type === kind);

  return (
    <div className="ct-page">
      <div className="ct-header">
        <div>
          <h1 className="ct-header__title">Plantillas de Documentos</h1>
          <p className="ct-header__subtitle">
            Diseña y personaliza el aspecto de tus facturas y presupuestos.
          </p>
        </div>
        <Button onClick={() => actions.openEditor(null)}>
          <Plus size={18} aria-hidden="true" /> Nueva Plantilla
        </Button>
      </div>

      <div className="tpl-page__tabs" role="tablist">
        {TABS.map((tab) => (
          <button
            key={tab.kind}
            type="button"
            role="tab"
            aria-selected={kind === tab.kind}
            className={
              kind === tab.kind
                ? `tpl-page__tab tpl-page__tab--${tab.kind} tpl-page__tab--active`
                : 'tpl-page__tab'
            }
            onClick={() => setKind(tab.kind)}
          >
            {tab.label}
          </button>
        ))}
      </div>

      <div className="tpl-page__grid">
        {shown.map((template) => (
          <TemplateCard
            key={template.id}
            template={template}
            onEdit={() => actions.openEditor(template)}
            onDuplicate={() => void actions.duplicate(template)}
            onMakeDefault={() => void actions.makeDefault(template)}
            onDelete={() => void actions.remove(template)}
          />
        ))}
        <button type="button" className="tpl-page__new" onClick={() => actions.openEditor(null)}>
          <Plus size={28} aria-hidden="true" />
          Crear Nueva Plantilla
        </button>
      </div>

      <TemplateEditor
        isOpen={actions.session !== null}
        initialData={actions.session?.initialData ?? null}
        type={kind}
        onClose={actions.closeEditor}
        onSave={actions.save}
      />
    </div>
  );
}
