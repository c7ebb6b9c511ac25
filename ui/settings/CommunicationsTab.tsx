// Tab "Email / WhatsApp": what pre-fills the messages sent from documents.
import { Mail, Phone } from 'lucide-react';
import { EmailTemplatesEntry } from '../messages';
import SettingsCard from './SettingsCard';
import SettingsField, { type FormBinding } from './SettingsField';

export default function CommunicationsTab({ form }: { form: FormBinding }) {
  return (
    <>
      <SettingsCard
        title="Email"
        icon={Mail}
        note="Estos datos pre-rellenan el cuerpo al enviar desde facturas o presupuestos."
      >
        <div className="settings-grid settings-grid--2">
          <SettingsField form={form} name="emailSenderName" />
          <SettingsField form={form} name="emailSenderAddress" />
          <SettingsField form={form} name="emailReplyTo" />
        </div>
        <SettingsField form={form} name="emailSignature" />
        <EmailTemplatesEntry />
      </SettingsCard>
      <SettingsCard title="WhatsApp" icon={Phone}>
        <div className="settings-grid settings-grid--2">
          <SettingsField form={form} name="whatsappNumber" />
          <SettingsField form={form} name="whatsappLinkTarget" />
        </div>
        <SettingsField form={form} name="whatsappInvoiceTemplate" />
        <p className="settings-hint">Variables: {'{{nombre}} {{numero}} {{total}} {{empresa}}'}</p>
      </SettingsCard>
    </>
  );
}
