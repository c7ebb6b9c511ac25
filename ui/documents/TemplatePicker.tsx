// Chooses the document's visual template, with a filter by tag.
import { useState } from 'react';
import { Check, FileText } from 'lucide-react';
import { Badge, Button, Modal } from '../kit';
import { ALL, templatesWithTag, templateTags, visibleTags } from './pickerRules';
import type { EditorTemplate } from './editorForm';
import './editorDialogs.css';

export interface TemplatePickerProps {
  isOpen: boolean;
  onClose: () => void;
  templates: EditorTemplate[];
  currentId: string | undefined;
  onSelect: (templateId: string) => void;
}

export default function TemplatePicker({
  isOpen,
  onClose,
  templates,
  currentId,
  onSelect,
}: TemplatePickerProps) {
  const [tag, setTag] = useState(ALL);
  const tags = templateTags(templates);
  const shown = templatesWithTag(templates, tag);
  const chip = (value: string, label: string) => (
    <button
      type="button"
      key={value}
      className={value === tag ? 'tpl-chip tpl-chip--active' : 'tpl-chip'}
      aria-pressed={value === tag}
      onClick={() => setTag(value)}
    >
      {label}
    </button>
  );

  return (
    <Modal isOpen={isOpen} onClose={onClose} title="Seleccionar Plantilla Visual" maxWidth={896}>
      <div className="stack-4">
        <div>
          <p className="tpl-picker__filter-label">Filtrar por etiquetas:</p>
          <div className="tpl-chips">{[chip(ALL, 'Todos'), ...tags.map((t) => chip(t, t))]}</div>
        </div>
        {shown.length === 0 ? (
          <p className="tpl-picker__empty">{`No se encontraron plantillas con la etiqueta "${tag}".`}</p>
        ) : (
          <div className="tpl-picker__grid">
            {shown.map((t) => {
              const current = t.id === currentId;
              const { shown: cardTags, more } = visibleTags(t);
              return (
                <button
                  type="button"
                  key={t.id}
                  className={current ? 'tpl-card tpl-card--current' : 'tpl-card'}
                  aria-current={current}
                  onClick={() => {
                    onSelect(t.id);
                    onClose();
                  }}
                >
                  <div className="tpl-card__top">
                    <FileText
                      size={20}
                      className={t.type === 'invoice' ? 'tpl-card__icon--invoice' : 'tpl-card__icon--quote'}
                      aria-hidden="true"
                    />
                    {t.isDefault === true && <Badge color="green">Predeterminada</Badge>}
                    {current && <Check size={18} className="tpl-card__check" aria-label="Seleccionada" />}
                  </div>
                  <div className="tpl-card__name">{t.name ?? ''}</div>
                  <div className="tpl-card__notes">{t.defaultNotes || 'Sin notas por defecto'}</div>
                  <div className="tpl-card__tags">
                    {cardTags.map((x, i) => (
                      <span className="tpl-card__tag" key={i}>
                        {x}
                      </span>
                    ))}
                    {more && <span className="tpl-card__tag">{more}</span>}
                  </div>
                </button>
              );
            })}
          </div>
        )}
        <div className="flex justify-end">
          <Button variant="secondary" onClick={onClose}>
            Cancelar
          </Button>
        </div>
      </div>
    </Modal>
  );
}
