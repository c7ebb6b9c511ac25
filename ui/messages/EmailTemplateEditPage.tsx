import { AlertTriangle, ArrowLeft, ChevronLeft, Mail } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { inboxApi } from '../data/api';
import { Button, Card, showToast } from '../kit';
import { EmailTemplateEditor } from './emailTemplates/EmailTemplateEditor';
import type { EmailTemplate } from '../data/records';
import { EMAIL_TEMPLATES_PATH } from './paths';
import './messages.css';
import { storedEmailTemplate } from './emailTemplates/emailTemplateRecords';

type Loaded = { state: 'loading' } | { state: 'missing' } | { state: 'found'; template: EmailTemplate };

/** One e-mail template in the block editor, read once per id; every version the editor hands over is stored. */
export default function EmailTemplateEditPage() {
  const { id } = useParams();
  const navigate = useNavigate();
  const [loaded, setLoaded] = useState<Loaded>(id ? { state: 'loading' } : { state: 'missing' });
  const close = () => navigate(EMAIL_TEMPLATES_PATH);

  useEffect(() => {
    if (!id) {
      setLoaded({ state: 'missing' });
      return undefined;
    }
    let current = true;
    setLoaded({ state: 'loading' });
    inboxApi.emailTemplates
      .get(id)
      .then((stored) => {
        const template = storedEmailTemplate(stored);
        if (current) setLoaded(template ? { state: 'found', template } : { state: 'missing' });
      })
      .catch(() => current && setLoaded({ state: 'missing' }));
    return () => {
      current = false;
    };
  }, [id]);

  if (loaded.state === 'loading') return null;
  if (loaded.state === 'missing') {
    return (
      <Card noHover className="msg-not-found">
        <AlertTriangle size={40} aria-hidden="true" />
        <h2>Plantilla No Encontrada</h2>
        <p>Lo sentimos, la plantilla que intentas editar no existe o ha sido eliminada.</p>
        <Button variant="ghost" onClick={close}>
          <ArrowLeft size={16} aria-hidden="true" />
          Volver a la lista
        </Button>
      </Card>
    );
  }

  const template = loaded.template;
  async function save(version: EmailTemplate) {
    try {
      await inboxApi.emailTemplates.update(template.id, version);
    } catch (e) {
      console.error('[email templates] save failed:', e);
      showToast('Error al guardar la plantilla', 'error');
      return;
    }
    showToast('Plantilla guardada correctamente', 'success');
  }

  return (
    <div className="msg-edit-page">
      <div className="msg-edit-head">
        <button type="button" className="msg-close" aria-label="Volver" onClick={close}>
          <ChevronLeft size={20} aria-hidden="true" />
        </button>
        <span className="msg-edit-head__icon">
          <Mail size={20} aria-hidden="true" />
        </span>
        <div>
          <h1>{template.name}</h1>
          <p>Editor de Bloques Profesionales</p>
        </div>
      </div>
      <EmailTemplateEditor key={template.id} template={template} onSave={save} onClose={close} />
    </div>
  );
}
