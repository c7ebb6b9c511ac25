// "/settings": the company profile, logo, billing defaults and message
// options, all in the one settings record, plus the system tab.
import { useState, type FormEvent } from 'react';
import { Save } from 'lucide-react';
import { settingsApi } from '../data/api';
import { useQuery } from '../data/useQuery';
import { Button, showToast } from '../kit';
import BillingTab from './BillingTab';
import CommunicationsTab from './CommunicationsTab';
import CompanyTab from './CompanyTab';
import ContactTab from './ContactTab';
import { asSettings, buildPatch, keptAsStored } from './formModel';
import { storedLogo } from './logo';
import type { FormBinding } from './SettingsField';
import SettingsTabs from './SettingsTabs';
import SystemTab from './SystemTab';
import type { FormTab, SettingsTab } from './types';
import './settings.css';

/**
 * What the user changed over one answer of the record: the fields of the
 * visible tab and the logo choice. Each new answer (a save, a restore, an
 * import) starts the form again from the record as it is stored now, so a
 * value from before a restore, such as a logo the restored record lacks, is
 * never saved back over it.
 */
interface Changes {
  over: unknown;
  fields: Record<string, string>;
  /** The logo chosen or removed; undefined follows the record. */
  logo?: string;
}

export default function SettingsPage() {
  const [tab, setTab] = useState<SettingsTab>('company');
  const [saving, setSaving] = useState(false);

  // undefined until the first answer: saving before then could merge the
  // form's defaults over values the user has never seen.
  const loaded = useQuery(() => settingsApi.get(), [], ['settings']);
  const record = asSettings(loaded);
  const recordRead = loaded !== undefined;

  const [kept, setKept] = useState<Changes>({ over: loaded, fields: {} });
  const changes: Changes = kept.over === loaded ? kept : { over: loaded, fields: {} };
  const change = (next: (current: Changes) => Partial<Changes>) =>
    setKept((prev) => {
      const current = prev.over === loaded ? prev : { over: loaded, fields: {} };
      return { ...current, ...next(current) };
    });
  const logo = changes.logo ?? storedLogo(record) ?? '';
  const setLogo = (chosen: string) => change(() => ({ logo: chosen }));

  const form: FormBinding = {
    record,
    edits: changes.fields,
    edit: (name, value) => change((current) => ({ fields: { ...current.fields, [name]: value } })),
  };

  function selectTab(next: SettingsTab) {
    if (next === tab) return;
    // The fields of the tab left are dropped; the logo choice stays.
    change(() => ({ fields: {} }));
    setTab(next);
  }

  async function save(e: FormEvent<HTMLFormElement>, formTab: FormTab) {
    e.preventDefault();
    if (!recordRead || saving) return;
    const data = new FormData(e.currentTarget);
    const patch = buildPatch(formTab, (name) => data.get(name), logo, keptAsStored(record, changes.fields));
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
