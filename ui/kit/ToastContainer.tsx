import { useEffect, useState } from 'react';
import { AlertCircle, CheckCircle, Info } from 'lucide-react';
import { subscribeToasts, type ToastEvent } from './toast';
import './ToastContainer.css';

const TOAST_LIFETIME_MS = 3000;

function ToastIcon({ type }: { type: string }) {
  if (type === 'success') return <CheckCircle size={18} aria-hidden="true" />;
  if (type === 'error') return <AlertCircle size={18} aria-hidden="true" />;
  if (type === 'info') return <Info size={18} aria-hidden="true" />;
  return null;
}

/** Shows each toast for three seconds in a column at the bottom right, the newest lowest. */
export default function ToastContainer() {
  const [toasts, setToasts] = useState<ToastEvent[]>([]);

  useEffect(() => {
    const timers = new Set<ReturnType<typeof setTimeout>>();
    const unsubscribe = subscribeToasts((toast) => {
      setToasts((shown) => [...shown, toast]);
      const timer = setTimeout(() => {
        timers.delete(timer);
        setToasts((shown) => shown.filter((t) => t.id !== toast.id));
      }, TOAST_LIFETIME_MS);
      timers.add(timer);
    });
    return () => {
      unsubscribe();
      timers.forEach(clearTimeout);
    };
  }, []);

  return (
    <div className="toast-host">
      {toasts.map((toast) => (
        <div
          key={toast.id}
          className={`toast toast--${['success', 'error', 'info'].includes(toast.type) ? toast.type : 'other'}`}
          role={toast.type === 'error' ? 'alert' : 'status'}
        >
          <ToastIcon type={toast.type} />
          <span>{toast.message}</span>
        </div>
      ))}
    </div>
  );
}
