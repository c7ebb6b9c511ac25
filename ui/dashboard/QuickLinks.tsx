import { FileText, Settings, ShoppingCart, TrendingUp, Upload, Users, type LucideIcon } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Card } from '../kit';

const LINKS: ReadonlyArray<{ label: string; path: string; icon: LucideIcon; tone: string }> = [
  { label: 'Nueva Factura', path: '/invoices', icon: FileText, tone: 'blue' },
  { label: 'Nuevo Presupuesto', path: '/quotes', icon: ShoppingCart, tone: 'orange' },
  { label: 'Clientes', path: '/contacts', icon: Users, tone: 'purple' },
  { label: 'Registrar Gasto', path: '/expenses', icon: TrendingUp, tone: 'red' },
  { label: 'Configuración', path: '/settings', icon: Settings, tone: 'grey' },
  { label: 'Importar Datos', path: '/import', icon: Upload, tone: 'grey' },
];

export function QuickLinks() {
  const navigate = useNavigate();
  return (
    <Card noHover className="db-links">
      <h2 className="db-card-title">Accesos Rápidos</h2>
      <div className="db-links__list">
        {LINKS.map(({ label, path, icon: Icon, tone }) => (
          <button key={label} type="button" className="db-link" onClick={() => navigate(path)}>
            <Icon size={18} className={`db-ink--${tone}`} aria-hidden="true" />
            <span>{label}</span>
          </button>
        ))}
      </div>
    </Card>
  );
}
