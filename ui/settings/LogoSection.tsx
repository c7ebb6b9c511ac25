// The logo box of the company tab. The chosen file is read into page state
// only; the save of any tab stores it. The file input is not a form field.
import { useRef, type ChangeEvent } from 'react';
import { ImageIcon, Upload, X } from 'lucide-react';
import { Button, showToast } from '../kit';
import { LOGO_NOT_IMAGE, LOGO_TOO_LARGE, isImageDataUrl, readLogoFile } from './logo';

interface Props {
  logo: string;
  onChange(logo: string): void;
}

export default function LogoSection({ logo, onChange }: Props) {
  const fileInput = useRef<HTMLInputElement>(null);
  // Only the latest choice counts when two readings overlap.
  const latestChoice = useRef(0);

  async function onFileChosen(e: ChangeEvent<HTMLInputElement>) {
    const input = e.currentTarget;
    const file = input.files?.[0];
    // Cleared so that choosing the same file again is seen as a change.
    input.value = '';
    if (!file) return;
    const choice = ++latestChoice.current;
    const reading = await readLogoFile(file);
    if (choice !== latestChoice.current) return;
    if (reading.ok) onChange(reading.dataUrl);
    else if (reading.reason === 'too-large') showToast(LOGO_TOO_LARGE, 'error');
    else if (reading.reason === 'not-image') showToast(LOGO_NOT_IMAGE, 'error');
  }

  return (
    <div className="settings-logo">
      <div className="settings-logo__box" data-testid="logo-box">
        {isImageDataUrl(logo) ? (
          <img src={logo} alt="Logo" className="settings-logo__image" />
        ) : (
          <ImageIcon size={32} className="settings-logo__placeholder" aria-hidden="true" />
        )}
      </div>
      <div className="settings-logo__side">
        <p className="settings-logo__hint">
          Aparecerá en facturas y comunicaciones. PNG/SVG recomendado. Máx. 500KB.
        </p>
        <div className="settings-logo__actions">
          <Button variant="secondary" size="sm" onClick={() => fileInput.current?.click()}>
            <Upload size={14} aria-hidden="true" />
            <span>Subir logo</span>
          </Button>
          {logo !== '' && (
            <Button variant="ghost" size="sm" onClick={() => onChange('')}>
              <X size={14} aria-hidden="true" />
              <span>Quitar</span>
            </Button>
          )}
        </div>
        <input
          ref={fileInput}
          type="file"
          accept="image/*"
          hidden
          aria-label="Archivo de logo"
          onChange={(e) => void onFileChosen(e)}
        />
      </div>
    </div>
  );
}
