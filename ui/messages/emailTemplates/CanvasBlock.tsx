import { AlertTriangle, Image as ImageIcon } from 'lucide-react';
import type { CSSProperties } from 'react';
import type { EmailTheme } from './emailTemplate';
import type { EmailBlock } from '../../data/records';
import { checkBlockStyles } from './emailStyleValues';

/**
 * One block drawn on the canvas, an approximation of the e-mail. Content is
 * shown as text here; the final preview shows the real HTML.
 */
export function CanvasBlock({
  block,
  theme,
  selected,
}: {
  block: EmailBlock;
  theme: EmailTheme;
  selected: boolean;
}) {
  const s = checkBlockStyles(block.styles);
  const content = block.content ?? '';
  const href = block.href ?? '';
  const isHeading = block.type === 'heading';

  switch (block.type) {
    case 'heading':
    case 'text': {
      const style: CSSProperties = {
        textAlign: s.align ?? 'left',
        padding: `${s.paddingY ?? 10}px ${s.paddingX ?? 20}px`,
        fontSize: s.fontSize ? s.fontSize : isHeading ? 22 : 16,
        fontWeight: (s.bold ?? (isHeading && theme.headingBold)) ? 700 : 400,
        color: s.color ?? (isHeading ? '#1e293b' : theme.textColor),
        lineHeight: 1.5,
        margin: 0,
        overflowWrap: 'anywhere',
      };
      return isHeading ? (
        <h2 className="msg-canvas-text" style={style}>
          {content || 'Título'}
        </h2>
      ) : (
        <p className="msg-canvas-text" style={style}>
          {content || 'Escribe contenido...'}
        </p>
      );
    }
    case 'button': {
      const row: CSSProperties = {
        textAlign: s.align ?? 'center',
        padding: `${s.paddingY ?? 10}px 0`,
      };
      const label: CSSProperties = {
        display: 'inline-block',
        padding: `${s.paddingY ?? 12}px ${s.paddingX ?? 24}px`,
        background: s.background ?? theme.primaryColor,
        color: s.color ?? '#ffffff',
        borderRadius: 6,
        fontWeight: 600,
        fontSize: s.fontSize ? s.fontSize : 14,
        minWidth: 140,
        opacity: href ? 1 : 0.6,
      };
      return (
        <div style={row}>
          {!href && selected && (
            <div className="msg-missing-link" role="status">
              <AlertTriangle size={14} aria-hidden="true" />
              Falta el enlace del botón
            </div>
          )}
          <span className="msg-canvas-button" style={label}>
            {content || 'Botón'}
          </span>
        </div>
      );
    }
    case 'divider':
      return (
        <div style={{ padding: `${s.paddingY ? s.paddingY : 12}px 0` }}>
          <hr className="msg-canvas-divider" />
        </div>
      );
    case 'spacer':
      return <div className="msg-canvas-spacer" style={{ height: s.paddingY ? s.paddingY : 16 }} />;
    case 'image': {
      const row: CSSProperties = {
        textAlign: s.align ?? 'center',
        padding: `${s.paddingY ? s.paddingY : 12}px 0`,
      };
      const dynamic = !href || href.includes('{{');
      return (
        <div style={row}>
          {dynamic ? (
            <div className={href ? 'msg-image-box' : 'msg-image-box msg-image-box--missing'}>
              <ImageIcon size={28} aria-hidden="true" />
              <span>{href ? `Dinámica: ${href}` : 'URL de imagen requerida'}</span>
            </div>
          ) : (
            <img className="msg-canvas-image" src={href} alt="Email" />
          )}
        </div>
      );
    }
    default:
      return null;
  }
}
