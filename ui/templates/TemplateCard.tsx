// One template on the templates page: a small page drawing in its colours,
// the default badge, its name and tags, and its actions.
import { Copy, Pencil, Star, Trash2 } from 'lucide-react';
import { Button, Card, IconButton } from '../kit';
import { parseHexColor, toHexColor } from './colors';
import type { DocumentTemplate } from './types';

function colourOf(
  template: DocumentTemplate,
  key: 'primaryColor' | 'secondaryColor',
  fallback: string,
): string {
  const design = (template.config as unknown as { design?: Record<string, unknown> } | undefined)?.design;
  const rgb = parseHexColor(design?.[key]);
  return rgb ? toHexColor(rgb) : fallback;
}

function PageDrawing({ template }: { template: DocumentTemplate }) {
  const primary = colourOf(template, 'primaryColor', '#2563eb');
  const secondary = colourOf(template, 'secondaryColor', '#1e40af');
  return (
    <div className="tpl-page__drawing" aria-hidden="true">
      <div className="tpl-page__drawing-sheet">
        <div className="tpl-page__drawing-title" style={{ background: primary }} />
        <div className="tpl-page__drawing-client" style={{ borderColor: secondary }} />
        <div className="tpl-page__drawing-line" />
        <div className="tpl-page__drawing-line" />
        <div className="tpl-page__drawing-line tpl-page__drawing-line--short" />
        <div className="tpl-page__drawing-total" style={{ background: primary }} />
      </div>
    </div>
  );
}

export interface TemplateCardProps {
  template: DocumentTemplate;
  onEdit: () => void;
  onDuplicate: () => void;
  onMakeDefault: () => void;
  onDelete: () => void;
}

export function TemplateCard({ template, onEdit, onDuplicate, onMakeDefault, onDelete }: TemplateCardProps) {
  const isDefault = Boolean(template.isDefault);
  const name = template.name ?? '';
  const tags = (template.tags ?? []).filter((t) => t !== '');
  return (
    <Card
      noHover
      className={isDefault ? 'tpl-page__card tpl-page__card--default' : 'tpl-page__card'}
      data-testid="template-card"
    >
      <PageDrawing template={template} />
      {isDefault && <span className="tpl-page__badge">PREDETERMINADA</span>}
      <h3 className="tpl-page__name" title={name}>
        {name}
      </h3>
      {tags.length > 0 && (
        <div className="tpl-page__tags">
          {tags.map((tag, i) => (
            <span key={`${tag}-${i}`} className="tpl-page__tag">
              {tag}
            </span>
          ))}
        </div>
      )}
      <div className="tpl-page__actions">
        <IconButton tone="blue" label="Editar Diseño" onClick={onEdit}>
          <Pencil size={16} aria-hidden="true" />
        </IconButton>
        <IconButton tone="green" label="Duplicar" onClick={onDuplicate}>
          <Copy size={16} aria-hidden="true" />
        </IconButton>
        {!isDefault && (
          <Button variant="outline" size="sm" className="tpl-page__make-default" onClick={onMakeDefault}>
            <Star size={14} aria-hidden="true" /> Hacer Default
          </Button>
        )}
        <IconButton tone="red" label="Eliminar" onClick={onDelete}>
          <Trash2 size={16} aria-hidden="true" />
        </IconButton>
      </div>
    </Card>
  );
}
