// The company logo: a data URL kept in the record under `logoBase64`.
import type { Settings } from './types';

/** 500 KB. */
export const LOGO_MAX_BYTES = 500 * 1024;
export const LOGO_TOO_LARGE = 'El logo no puede superar 500KB';
export const LOGO_NOT_IMAGE = 'El archivo elegido no es una imagen';

/** Only an image data URL is ever put in an image element; anything else is not shown. */
export function isImageDataUrl(value: unknown): value is string {
  return typeof value === 'string' && /^data:image\//i.test(value);
}

/** The stored logo when the record brings a non-empty text, else null. */
export function storedLogo(record: Settings): string | null {
  const value = record.logoBase64;
  return typeof value === 'string' && value !== '' ? value : null;
}

export type LogoReading =
  { ok: true; dataUrl: string } | { ok: false; reason: 'too-large' | 'not-image' | 'unreadable' };

/**
 * Reads a chosen file whole as a data URL, refusing one larger than the limit
 * and one that is not an image (the chooser's filter can be switched off).
 */
export function readLogoFile(file: Blob): Promise<LogoReading> {
  if (file.size > LOGO_MAX_BYTES) return Promise.resolve({ ok: false, reason: 'too-large' });
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () =>
      resolve(
        typeof reader.result !== 'string'
          ? { ok: false, reason: 'unreadable' }
          : isImageDataUrl(reader.result)
            ? { ok: true, dataUrl: reader.result }
            : { ok: false, reason: 'not-image' },
      );
    reader.onerror = () => resolve({ ok: false, reason: 'unreadable' });
    reader.readAsDataURL(file);
  });
}
