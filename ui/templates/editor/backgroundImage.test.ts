import { NOT_AN_IMAGE, readBackgroundImage } from './backgroundImage';

const PNG = Uint8Array.from(
  atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=='),
  (c) => c.charCodeAt(0),
);

describe('readBackgroundImage', () => {
  it.each([
    ['a PNG', 'image/png', 'data:image/png;base64,iVBORw0KGgo'],
    ['a JPEG', 'image/jpeg', 'data:image/jpeg;base64,iVBORw0KGgo'],
  ])('reads %s into a data URL of its media type', async (_, type, start) => {
    const read = await readBackgroundImage(new Blob([PNG], { type }));
    expect(read.ok && read.dataUrl.startsWith(start)).toBe(true);
  });

  it.each([
    ['an HTML file', 'text/html', '<img src=x onerror=alert(1)>'],
    ['a file without media type', '', 'x'],
    ['a media type that only starts like an image', 'image/png;charset=x', 'x'],
  ])('refuses %s', async (_, type, content) => {
    expect(await readBackgroundImage(new Blob([content], { type }))).toEqual({
      ok: false,
      error: NOT_AN_IMAGE,
    });
  });
});
