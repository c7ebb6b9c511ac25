import { Suspense, useState } from 'react';
import { Outlet } from 'react-router';
import { Menu } from 'lucide-react';
import Sidebar from './Sidebar';

/** The application frame: sidebar, the narrow-window top bar and the scrolling main area. */
export default function Layout() {
  const [sidebarOpen, setSidebarOpen] = useState(false);
  const toggleSidebar = () => setSidebarOpen((open) => !open);

  return (
    <div className="layout">
      <Sidebar isOpen={sidebarOpen} toggleSidebar={toggleSidebar} />
      <button type="button" className="layout__menu-fab" onClick={toggleSidebar} aria-label="Abrir menú">
        <Menu size={20} aria-hidden="true" />
      </button>
      <header className="layout__topbar">
        <button type="button" className="layout__topbar-menu" onClick={toggleSidebar} aria-label="Menú">
          <Menu size={22} aria-hidden="true" />
        </button>
        <span className="layout__topbar-title">Quelmaris Pro</span>
      </header>
      <main className="layout__main">
        <div className="layout__container">
          {/* A screen's module arriving on its first visit: the frame stays, the screen's place stays empty. */}
          <Suspense fallback={null}>
            <Outlet />
          </Suspense>
        </div>
      </main>
    </div>
  );
}
