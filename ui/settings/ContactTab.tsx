// Tab "Contacto y Presencia": the company's contact details and social networks.
import type { ReactNode } from 'react';
import { MapPin } from 'lucide-react';
import SettingsCard, { SettingsSection } from './SettingsCard';
import SettingsField, { type FormBinding } from './SettingsField';
import { FacebookMark, InstagramMark, LinkedinMark, XMark } from './SocialIcons';

const SOCIAL: { name: string; tone: string; mark: ReactNode }[] = [
  { name: 'socialInstagram', tone: 'pink', mark: <InstagramMark /> },
  { name: 'socialLinkedin', tone: 'blue', mark: <LinkedinMark /> },
  { name: 'socialTwitter', tone: 'sky', mark: <XMark /> },
  { name: 'socialFacebook', tone: 'blue', mark: <FacebookMark /> },
];

export default function ContactTab({ form }: { form: FormBinding }) {
  return (
    <SettingsCard title="Contacto y Presencia" icon={MapPin}>
      <div className="settings-grid settings-grid--2">
        <SettingsField form={form} name="email" />
        <SettingsField form={form} name="phone" />
        <SettingsField form={form} name="website" className="settings-span-2" />
      </div>
      <SettingsSection title="Redes Sociales">
        <div className="settings-grid settings-grid--2">
          {SOCIAL.map(({ name, tone, mark }) => (
            <SettingsField
              key={name}
              form={form}
              name={name}
              adornment={<span className={`settings-tile settings-tile--${tone}`}>{mark}</span>}
            />
          ))}
        </div>
      </SettingsSection>
    </SettingsCard>
  );
}
