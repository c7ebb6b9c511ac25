import { useEffect, useId, useRef, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';
import { cx } from './classNames';
import { focusableWithin, wrappedTarget } from './focusTrap';
import './Modal.css';

export interface ModalProps {
  isOpen: boolean;
  onClose: () => void;
  title: ReactNode;
  children?: ReactNode;
  /** The card's greatest width, a CSS length or pixels; 448 px by default. */
  maxWidth?: string | number;
  /** Whether a click on the backdrop closes the dialog (it does by default). */
  closeOnBackdrop?: boolean;
  /** Buttons of the title bar, in place of the close button. */
  actions?: ReactNode;
  /** A class for the card, for dialogs of their own size. */
  className?: string;
}

/**
 * A dialog card over a blurred backdrop; only the backdrop and the close
 * button close it. The layer is drawn at the end of the document body, so no
 * page's spacing or transformed ancestor can shift it off the window.
 */
export function Modal({
  isOpen,
  onClose,
  title,
  children,
  maxWidth = 448,
  closeOnBackdrop = true,
  actions,
  className,
}: ModalProps) {
  const titleId = useId();
  const cardRef = useRef<HTMLDivElement>(null);
  const backdropRef = useRef<HTMLDivElement>(null);
  // A backdrop click closes only when its press began there as a fresh press:
  // not a drag out of the card, not the second press of a double click that
  // opened the dialog.
  const pressOnBackdrop = useRef(false);

  useEffect(() => {
    if (!isOpen) return;
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const card = cardRef.current;
    if (card && !card.contains(document.activeElement)) {
      const body = card.querySelector<HTMLElement>('.kit-modal__body');
      (focusableWithin(body ?? card)[0] ?? card).focus();
    }
    return () => {
      if (opener && opener.isConnected) opener.focus();
    };
  }, [isOpen]);

  if (!isOpen) return null;

  const onPress = (event: MouseEvent) => {
    pressOnBackdrop.current = event.target === backdropRef.current && event.detail <= 1;
  };
  const onBackdropClick = () => {
    const started = pressOnBackdrop.current;
    pressOnBackdrop.current = false;
    if (started && closeOnBackdrop) onClose();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    const card = cardRef.current;
    if (event.key !== 'Tab' || event.defaultPrevented || !card) return;
    if (!card.contains(event.target as Node) && event.target !== card) return;
    const target = wrappedTarget(focusableWithin(card), document.activeElement, event.shiftKey);
    if (target) {
      event.preventDefault();
      target.focus();
    }
  };

  return createPortal(
    <div className="kit-modal" onMouseDown={onPress}>
      <div
        ref={backdropRef}
        className="kit-modal__backdrop"
        onClick={onBackdropClick}
        data-testid="modal-backdrop"
      />
      <div
        ref={cardRef}
        className={cx('kit-modal__card', className)}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        onKeyDown={onKeyDown}
        style={{ maxWidth }}
      >
        <div className="kit-modal__bar kit-modal__header">
          <h2 id={titleId} className="kit-modal__title">
            {title}
          </h2>
          {actions ?? (
            <button
              type="button"
              className="kit-modal__tool kit-modal__close"
              onClick={onClose}
              aria-label="Cerrar"
            >
              <X size={18} aria-hidden="true" />
            </button>
          )}
        </div>
        <div className="kit-modal__body">{children}</div>
      </div>
    </div>,
    document.body,
  );
}
