import { LOGO_MAX_BYTES, isImageDataUrl, readLogoFile, storedLogo } from './logo';

describe('logo file reading', () => {
  it.each([
    [LOGO_MAX_BYTES - 1, true],
    [LOGO_MAX_BYTES, true],
    [LOGO_MAX_BYTES + 1, false],
  ])('a file of %i bytes is accepted: %s', async (size, accepted) => {
    const reading = await readLogoFile(new Blob([new Uint8Array(size)], { type: 'image/png' }));
    expect(reading.ok).toBe(accepted);
    if (reading.ok) expect(reading.dataUrl).toMatch(/^data:image\/png;base64,/);
    else expect(reading.reason).toBe('too-large');
  });

  it.each([
    ['text/plain', 'not-image'],
    ['application/pdf', 'not-image'],
    ['', 'not-image'],
  ])('refuses a file of type %j as %s', async (type, reason) => {
    expect(await readLogoFile(new Blob(['abc'], { type }))).toEqual({ ok: false, reason });
  });

  it('puts the file content in the data URL', async () => {
    const reading = await readLogoFile(new Blob(['abc'], { type: 'image/svg+xml' }));
    expect(reading).toEqual({ ok: true, dataUrl: 'data:image/svg+xml;base64,YWJj' });
  });
});

describe('which logos are shown', () => {
  it.each<[unknown, boolean]>([
    ['data:image/png;base64,AA==', true],
    ['DATA:IMAGE/PNG;base64,AA==', true],
    ['data:text/html,<script>alert(1)</script>', false],
    ['javascript:alert(1)', false],
    ['https://example.com/logo.png', false],
    ['', false],
    [42, false],
  ])('%j is an image data URL: %s', (value, shown) => {
    expect(isImageDataUrl(value)).toBe(shown);
  });

  it('takes the stored logo only when it is non-empty text', () => {
    expect(storedLogo({ logoBase64: 'data:image/png;base64,AA==' })).toBe('data:image/png;base64,AA==');
    expect(storedLogo({ logoBase64: '' })).toBeNull();
    expect(storedLogo({ logoBase64: 7 as unknown as string })).toBeNull();
    expect(storedLogo({})).toBeNull();
  });
});
