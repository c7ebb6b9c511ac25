import { Copy, Mail, Pencil, Plus, Trash2 } from 'lucide-react';
import { useNavigate } from 'react-router';
import { inboxApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { newId } from '../data/uuid';
import { Button, Card, IconButton, showToast } from '../kit';
import type { EmailTemplate } from '../data/records';
import {
  duplicateEmailTemplate,
  newEmailTemplate,
  wholeEmailTemplates,
} from './emailTemplates/emailTemplateRecords';
import './messages.css';
import { emailTemplatePath } from './paths';

/** "Plantillas de Email": the list of e-mail templates, with create, duplicate and delete. */
export default function EmailTemplatesPage() {
  const navigate = useNavigate();
  const templates = useQuery(
    async () => wholeEmailTemplates(await inboxApi.emailTemplates.all()),
    [],
    ['email_templates'],
  );

  async function create() {
    const record = newEmailTemplate(newId(), Date.now());
    try {
      await inboxApi.emailTemplates.add(record);
    } catch (e) {
      console.error('[email templates] create failed:', e);
      showToast('Error al crear la plantilla', 'error');
      return;
    }
    showToast('Plantilla creada. Redirigiendo al editor...', 'success');
    navigate(emailTemplatePath(record.id));
  }

  async function duplicate(template: EmailTemplate) {
    try {
      await inboxApi.emailTemplates.add(duplicateEmailTemplate(template, newId()));
    } catch (e) {
      console.error('[email templates] duplicate failed:', e);
      showToast('Error al duplicar', 'error');
      return;
    }
    showToast('Plantilla duplicada', 'success');
  }

  async function remove(template: EmailTemplate) {
    if (!window.confirm('¿Eliminar esta plantilla?')) return;
    try {
      await inboxApi.emailTemplates.delete(template.id);
    } catch (e) {
      console.error('[email templates] delete failed:', e);
      return;
    }
    showToast('Plantilla eliminada', 'success');
  }

  const list = templates ?? [];
  return (
    <div className="msg-page">
      <div className="msg-header">
        <div>
          <h1 className="msg-header__title">Plantillas de Email</h1>
          <p className="msg-header__subtitle">
            Crea y gestiona tus diseños profesionales para comunicaciones.
          </p>
        </div>
        <Button onClick={() => void create()}>
          <Plus size={18} aria-hidden="true" />
          Nueva Plantilla
        </Button>
      </div>

      <Card noHover>
        <table className="msg-table">
          <thead>
            <tr>
              <th>Nombre</th>
              <th>Acciones</th>
            </tr>
          </thead>
          <tbody>
            {list.map((template) => (
              <tr key={template.id} data-testid="email-template-row">
                <td>
                  <div className="msg-table__name">
                    <Mail size={20} className="msg-table__icon" aria-hidden="true" />
                    <div>
                      <strong>{template.name}</strong>
                      <em>{template.subject}</em>
                    </div>
                  </div>
                </td>
                <td>
                  <span className="msg-table__actions">
                    <IconButton
                      tone="blue"
                      label="Editar"
                      onClick={() => navigate(emailTemplatePath(template.id))}
                    >
                      <Pencil size={16} aria-hidden="true" />
                    </IconButton>
                    <IconButton tone="green" label="Duplicar" onClick={() => void duplicate(template)}>
                      <Copy size={16} aria-hidden="true" />
                    </IconButton>
                    <IconButton tone="red" label="Eliminar" onClick={() => void remove(template)}>
                      <Trash2 size={16} aria-hidden="true" />
                    </IconButton>
                  </span>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        {templates !== undefined && list.length === 0 && (
          <div className="msg-empty">
            <Mail size={40} aria-hidden="true" />
            <p className="msg-empty__title">Sin plantillas</p>
            <Button variant="ghost" onClick={() => void create()}>
              Crear mi primera plantilla
            </Button>
          </div>
        )}
      </Card>
    </div>
  );
}
