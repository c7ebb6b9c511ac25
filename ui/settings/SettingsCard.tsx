// A settings card: a heading with its icon over the card's content.
import type { ReactNode } from 'react';
import type { LucideIcon } from 'lucide-react';
import { Card } from '../kit';

interface Props {
  title: string;
  icon: LucideIcon;
  /** A short line under the heading. */
  note?: string;
  children: ReactNode;
}

export default function SettingsCard({ title, icon: Icon, note, children }: Props) {
  return (
    <Card noHover className="settings-card">
      <div className="settings-card__header">
        <Icon size={20} className="settings-card__icon" aria-hidden="true" />
        <h2 className="settings-card__title">{title}</h2>
      </div>
      {note && <p className="settings-card__note">{note}</p>}
      <div className="settings-card__body">{children}</div>
    </Card>
  );
}

/** A titled group of fields inside a card. */
export function SettingsSection({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="settings-section">
      <h3 className="settings-section__title">{title}</h3>
      {children}
    </section>
  );
}
