// "/settings": the company profile, logo, billing defaults and message
// options, all in the one settings record, plus the system tab.
import { useEffect, useState, type FormEvent } from 'react';
import { Save } from 'lucide-react';
import { settingsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { Button, showToast } from '../kit';
import BillingTab from './BillingTab';
import CommunicationsTab from './CommunicationsTab';
import CompanyTab from './CompanyTab';
import ContactTab from './ContactTab';
import { asSettings, buildPatch } from './formModel';
import { storedLogo } from './logo';
import type { FormBinding } from './SettingsField';
import SettingsTabs from './SettingsTabs';
import SystemTab from './SystemTab';
import type { FormTab, SettingsTab } from './types';
import './settings.css';

export default function SettingsPage() {
  const [tab, setTab] = useState<SettingsTab>('company');
  // Edits of the visible tab; a field without an edit follows the record.
  const [edits, setEdits] = useState<Record<string, string>>({});
  const [logo, setLogo] = useState('');
  const [saving, setSaving] = useState(false);

  // undefined until the first answer: saving before then could merge the
  // form's defaults over values the user has never seen.
  const loaded = useQuery(() => settingsApi.get(), [], ['settings']);
  const record = asSettings(loaded);
  const recordRead = loaded !== undefined;

  const stored = storedLogo(record);
  useEffect(() => {
    if (stored !== null) setLogo(stored);
  }, [stored]);

  const form: FormBinding = {
    record,
    edits,
    edit: (name, value) => setEdits((prev) => ({ ...prev, [name]: value })),
  };

  function selectTab(next: SettingsTab) {
    if (next === tab) return;
    setEdits({});
    setTab(next);
  }

  async function save(e: FormEvent<HTMLFormElement>, formTab: FormTab) {
    e.preventDefault();
    if (!recordRead || saving) return;
    const data = new FormData(e.currentTarget);
    const patch = buildPatch(formTab, (name) => data.get(name), logo);
    setSaving(true);
    try {
      await settingsApi.save(patch);
      showToast('Configuración guardada correctamente', 'success');
    } catch (err) {
      console.error('[Brenvaldo] settings save failed:', err);
      showToast('Error al guardar la configuración', 'error');
    } finally {
      setSaving(false);
    }
  }

  return (
    <div className="settings-page">
      <header className="settings-header">
        <h1 className="settings-header__title">Configuración</h1>
        <p className="settings-header__subtitle">Administra los detalles de tu negocio y la aplicación.</p>
      </header>
      <div className="settings-layout">
        <SettingsTabs active={tab} onSelect={selectTab} />
        <div className="settings-content" role="tabpanel">
          {tab === 'system' ? (
            <SystemTab />
          ) : (
            <form key={tab} className="settings-form" onSubmit={(e) => void save(e, tab)}>
              {tab === 'company' && <CompanyTab form={form} logo={logo} onLogoChange={setLogo} />}
              {tab === 'contact' && <ContactTab form={form} />}
              {tab === 'billing' && <BillingTab form={form} />}
              {tab === 'communications' && <CommunicationsTab form={form} />}
              <div className="settings-form__actions">
                <Button type="submit" size="lg" disabled={!recordRead || saving}>
                  <Save size={18} aria-hidden="true" />
                  <span>Guardar Configuración</span>
                </Button>
              </div>
            </form>
          )}
        </div>
      </div>
    </div>
  );
}
