// Tab "Empresa": the logo, the company's names and its fiscal address.
import { Building } from 'lucide-react';
import LogoSection from './LogoSection';
import SettingsCard, { SettingsSection } from './SettingsCard';
import SettingsField, { type FormBinding } from './SettingsField';

interface Props {
  form: FormBinding;
  logo: string;
  onLogoChange(logo: string): void;
}

export default function CompanyTab({ form, logo, onLogoChange }: Props) {
  return (
    <SettingsCard title="Datos de la Empresa" icon={Building}>
      <SettingsSection title="Logo">
        <LogoSection logo={logo} onChange={onLogoChange} />
      </SettingsSection>
      <div className="settings-grid settings-grid--2">
        <SettingsField form={form} name="companyName" />
        <SettingsField form={form} name="legalName" />
        <SettingsField form={form} name="nif" />
      </div>
      <SettingsSection title="Dirección Fiscal">
        <SettingsField form={form} name="address" />
        <div className="settings-grid settings-grid--zip">
          <SettingsField form={form} name="zip" />
          <SettingsField form={form} name="city" />
        </div>
        <div className="settings-grid settings-grid--2">
          <SettingsField form={form} name="province" />
          <SettingsField form={form} name="country" />
        </div>
      </SettingsSection>
    </SettingsCard>
  );
}
