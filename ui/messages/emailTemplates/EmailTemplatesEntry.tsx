import { LayoutTemplate } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Button } from '../../kit';
import { EMAIL_TEMPLATES_PATH } from '../paths';

/** The way from the settings' e-mail tab to the e-mail templates. */
export function EmailTemplatesEntry() {
  const navigate = useNavigate();
  return (
    <Button variant="secondary" size="sm" onClick={() => navigate(EMAIL_TEMPLATES_PATH)}>
      <LayoutTemplate size={16} aria-hidden="true" />
      Plantillas de Email
    </Button>
  );
}
