import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import './Modal.css';

export interface ModalProps {
  isOpen: boolean;
  onClose: () => void;
  title: ReactNode;
  children?: ReactNode;
  /** The card's greatest width, a CSS length or pixels; 448 px by default. */
  maxWidth?: string | number;
}

/** A dialog card over a blurred backdrop; only the backdrop and the close button close it. */
export function Modal({ isOpen, onClose, title, children, maxWidth = 448 }: ModalProps) {
  if (!isOpen) return null;
  return (
    <div className="kit-modal">
      <div className="kit-modal__backdrop" onClick={onClose} data-testid="modal-backdrop" />
      <div className="kit-modal__card" role="dialog" aria-modal="true" style={{ maxWidth }}>
        <div className="kit-modal__header">
          <h2 className="kit-modal__title">{title}</h2>
          <button type="button" className="kit-modal__close" onClick={onClose} aria-label="Cerrar">
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="kit-modal__body">{children}</div>
      </div>
    </div>
  );
}
