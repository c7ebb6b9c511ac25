// The static card that replaces the page when the start fails. It is built
// with plain DOM (no components, which may be what failed), and every text is
// set as text, never as markup.
import { APP_VERSION } from '../kit/version';

const SVG_NS = 'http://www.w3.org/2000/svg';

function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  style: Partial<CSSStyleDeclaration>,
  text?: string,
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  Object.assign(node.style, style);
  if (text !== undefined) node.textContent = text;
  return node;
}

function warningIcon(): SVGSVGElement {
  const svg = document.createElementNS(SVG_NS, 'svg');
  svg.setAttribute('width', '28');
  svg.setAttribute('height', '28');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('fill', 'none');
  svg.setAttribute('stroke', '#dc2626');
  svg.setAttribute('stroke-width', '2');
  svg.setAttribute('stroke-linecap', 'round');
  svg.setAttribute('stroke-linejoin', 'round');
  for (const d of [
    'M10.29 3.86 1.82 18a2 2 0 0 0 1.71 3h16.94a2 2 0 0 0 1.71-3L13.71 3.86a2 2 0 0 0-3.42 0z',
    'M12 9v4',
    'M12 17h.01',
  ]) {
    const path = document.createElementNS(SVG_NS, 'path');
    path.setAttribute('d', d);
    svg.appendChild(path);
  }
  return svg;
}

export function showFatalError(message: string): void {
  const host = document.getElementById('root') ?? document.body;
  const page = el('div', {
    minHeight: '100vh',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    padding: '24px',
    boxSizing: 'border-box',
    background: '#f9fafb',
    fontFamily: '-apple-system, BlinkMacSystemFont, "Segoe UI", system-ui, sans-serif',
  });
  const card = el('div', {
    width: '100%',
    maxWidth: '480px',
    boxSizing: 'border-box',
    padding: '32px',
    background: '#ffffff',
    border: '1px solid #fecaca',
    borderRadius: '16px',
    boxShadow: '0 10px 25px -5px rgba(0, 0, 0, 0.1)',
    textAlign: 'center',
  });
  card.setAttribute('role', 'alert');
  const iconBox = el('div', {
    width: '56px',
    height: '56px',
    margin: '0 auto 16px',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    background: '#fee2e2',
    borderRadius: '12px',
  });
  iconBox.appendChild(warningIcon());
  const heading = el(
    'h1',
    { margin: '0 0 12px', fontSize: '20px', fontWeight: '700', color: '#991b1b' },
    'Brenvaldo no pudo iniciarse',
  );
  const text = el(
    'p',
    {
      margin: '0 0 12px',
      fontSize: '14px',
      color: '#4b5563',
      whiteSpace: 'pre-wrap',
      wordBreak: 'break-word',
    },
    message,
  );
  const version = el('p', { margin: '0 0 20px', fontSize: '12px', color: '#9ca3af' }, 'v' + APP_VERSION);
  const retry = el(
    'button',
    {
      width: '100%',
      padding: '10px 16px',
      border: 'none',
      borderRadius: '8px',
      background: '#2563eb',
      color: '#ffffff',
      fontSize: '14px',
      fontWeight: '600',
      cursor: 'pointer',
    },
    'Reintentar',
  );
  retry.type = 'button';
  retry.addEventListener('click', () => window.location.reload());
  card.append(iconBox, heading, text, version, retry);
  page.appendChild(card);
  // replaceChildren is missing from older WebKit.
  while (host.firstChild) host.removeChild(host.firstChild);
  host.appendChild(page);
}
