import { Loader2 } from 'lucide-react';
import LogoBadge from './LogoBadge';

/** Shown while the set-up screen's module loads. */
export default function BootSplash() {
  return (
    <div className="status-page">
      <LogoBadge splash />
      <div className="status-page__line">
        <Loader2 size={18} className="spin" aria-hidden="true" />
        Iniciando Brenvaldo…
      </div>
    </div>
  );
}
