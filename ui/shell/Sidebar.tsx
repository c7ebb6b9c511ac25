import { Link, useLocation } from 'react-router';
import { Database, X } from 'lucide-react';
import { cx } from '../kit/classNames';
import { NAV_ENTRIES, isEntryActive } from './navEntries';
import { useIsNarrow } from './useIsNarrow';
import { APP_MODE, APP_VERSION } from '../kit/version';

export interface SidebarProps {
  isOpen: boolean;
  toggleSidebar: () => void;
}

/** The fixed navigation panel; on narrow windows it slides in only while open. */
export default function Sidebar({ isOpen, toggleSidebar }: SidebarProps) {
  const { pathname } = useLocation();
  const narrow = useIsNarrow();

  return (
    <>
      {narrow && isOpen && (
        <div className="sidebar-overlay" onClick={toggleSidebar} data-testid="sidebar-overlay" />
      )}
      <aside className={cx('sidebar', isOpen && 'sidebar--open')}>
        <div className="sidebar__header">
          <div>
            <div className="sidebar__brand">
              Brenvaldo<span className="sidebar__brand-suffix"> Ostrel</span>
            </div>
            <div className="sidebar__store">
              <Database size={12} aria-hidden="true" />
              SQLite local
            </div>
          </div>
          {narrow && (
            <button type="button" className="sidebar__close" onClick={toggleSidebar} aria-label="Cerrar menú">
              <X size={20} aria-hidden="true" />
            </button>
          )}
        </div>
        <nav className="sidebar__nav">
          {NAV_ENTRIES.map(({ label, path, icon: Icon }) => {
            const active = isEntryActive(path, pathname);
            return (
              <Link
                key={path}
                to={path}
                className={cx('sidebar__link', active && 'sidebar__link--active')}
                aria-current={active ? 'page' : undefined}
                onClick={narrow ? toggleSidebar : undefined}
              >
                <Icon size={17} aria-hidden="true" />
                {label}
              </Link>
            );
          })}
        </nav>
        <div className="sidebar__footer">
          v{APP_VERSION} · {APP_MODE}
        </div>
      </aside>
    </>
  );
}
