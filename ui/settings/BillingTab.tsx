// Tab "Facturación": tax and bank defaults, legal terms and numbering.
import { CreditCard } from 'lucide-react';
import { Input } from '../kit';
import { currencyText } from './formModel';
import SettingsCard, { SettingsSection } from './SettingsCard';
import SettingsField, { type FormBinding } from './SettingsField';

export default function BillingTab({ form }: { form: FormBinding }) {
  return (
    <SettingsCard title="Datos de Facturación" icon={CreditCard}>
      <div className="settings-grid settings-grid--2">
        <SettingsField form={form} name="defaultVat" />
        {/* Shown only: it has no name and, being disabled, is never submitted. */}
        <Input label="Moneda" value={currencyText(form.record)} disabled readOnly />
        <SettingsField form={form} name="bankName" />
        <SettingsField form={form} name="iban" />
        <SettingsField form={form} name="swift" />
      </div>
      <SettingsSection title="Términos y Condiciones">
        <SettingsField form={form} name="legalTerms" hideLabel />
      </SettingsSection>
      <SettingsSection title="Numeración">
        <div className="settings-grid settings-grid--3">
          <SettingsField form={form} name="invoicePrefix" />
          <SettingsField form={form} name="quotePrefix" />
          <SettingsField form={form} name="numberingType" />
        </div>
      </SettingsSection>
    </SettingsCard>
  );
}
