// The design's background image: a chosen file read whole into a data URL of
// its own image media type. A file that is no image (the chooser's filter can
// be switched off) is refused, so only an image ever reaches the preview's
// image element and the PDF.

export const NOT_AN_IMAGE = 'El archivo elegido no es una imagen';
export const UNREADABLE_IMAGE = 'No se pudo leer la imagen';

export type ImageReading = { ok: true; dataUrl: string } | { ok: false; error: string };

const IMAGE_TYPE = /^image\/[a-z0-9.+-]+$/i;

export function readBackgroundImage(file: Blob): Promise<ImageReading> {
  if (!IMAGE_TYPE.test(file.type)) return Promise.resolve({ ok: false, error: NOT_AN_IMAGE });
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => {
      const url = reader.result;
      const prefix = `data:${file.type.toLowerCase()}`;
      resolve(
        typeof url === 'string' && url.toLowerCase().startsWith(prefix)
          ? { ok: true, dataUrl: url }
          : { ok: false, error: UNREADABLE_IMAGE },
      );
    };
    reader.onerror = () => resolve({ ok: false, error: UNREADABLE_IMAGE });
    reader.readAsDataURL(file);
  });
}
