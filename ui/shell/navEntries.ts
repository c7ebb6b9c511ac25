import {
  FileCode,
  FileText,
  LayoutDashboard,
  MessageSquare,
  Package,
  Receipt,
  Settings,
  ShoppingCart,
  Truck,
  Upload,
  Users,
  type LucideIcon,
} from 'lucide-react';

export interface NavEntry {
  label: string;
  path: string;
  icon: LucideIcon;
}

/** The sidebar's entries, in their order. */
export const NAV_ENTRIES: NavEntry[] = [
  { label: 'Dashboard', path: '/', icon: LayoutDashboard },
  { label: 'Clientes', path: '/contacts', icon: Users },
  { label: 'Proveedores', path: '/suppliers', icon: Truck },
  { label: 'Facturas', path: '/invoices', icon: FileText },
  { label: 'Presupuestos', path: '/quotes', icon: ShoppingCart },
  { label: 'Gastos', path: '/expenses', icon: Receipt },
  { label: 'Catálogo', path: '/items', icon: Package },
  { label: 'Plantillas', path: '/templates', icon: FileCode },
  { label: 'Comunicaciones', path: '/inbox', icon: MessageSquare },
  { label: 'Importar', path: '/import', icon: Upload },
  { label: 'Configuración', path: '/settings', icon: Settings },
];

/** An entry is active on its own path and below it; the dashboard only on "/" itself. */
export function isEntryActive(entryPath: string, currentPath: string): boolean {
  if (entryPath === '/') return currentPath === '/';
  return currentPath === entryPath || currentPath.startsWith(entryPath + '/');
}
