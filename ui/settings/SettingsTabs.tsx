// The column of tab buttons of the settings page.
import type { LucideIcon } from 'lucide-react';
import { Building, CreditCard, Database, MapPin, MessageSquare } from 'lucide-react';
import { Card } from '../kit';
import type { SettingsTab } from './types';

export const TABS: { id: SettingsTab; label: string; icon: LucideIcon }[] = [
  { id: 'company', label: 'Empresa', icon: Building },
  { id: 'contact', label: 'Contacto y Presencia', icon: MapPin },
  { id: 'billing', label: 'Facturación', icon: CreditCard },
  { id: 'communications', label: 'Email / WhatsApp', icon: MessageSquare },
  { id: 'system', label: 'Sistema y Backups', icon: Database },
];

interface Props {
  active: SettingsTab;
  onSelect(tab: SettingsTab): void;
}

export default function SettingsTabs({ active, onSelect }: Props) {
  return (
    <Card noHover className="settings-tabs">
      <div role="tablist" aria-orientation="vertical">
        {TABS.map(({ id, label, icon: Icon }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={id === active}
            className={id === active ? 'settings-tab settings-tab--active' : 'settings-tab'}
            onClick={() => onSelect(id)}
          >
            <Icon size={18} aria-hidden="true" />
            <span>{label}</span>
          </button>
        ))}
      </div>
    </Card>
  );
}
