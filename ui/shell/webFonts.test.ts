import { applyWebFontsWhenLoaded, WEB_FONTS_ID } from './webFonts';

function fontsLink(loaded: boolean): HTMLLinkElement {
  document.head.innerHTML = '';
  const link = document.createElement('link');
  link.id = WEB_FONTS_ID;
  link.rel = 'stylesheet';
  link.media = 'print';
  if (loaded) Object.defineProperty(link, 'sheet', { value: {} });
  document.head.append(link);
  return link;
}

describe('applyWebFontsWhenLoaded', () => {
  it('puts a style sheet that has already arrived on the screen at once', () => {
    const link = fontsLink(true);
    applyWebFontsWhenLoaded();
    expect(link.media).toBe('all');
  });

  it('waits for a style sheet still on its way, and keeps it off the screen when it fails', () => {
    const link = fontsLink(false);
    applyWebFontsWhenLoaded();
    expect(link.media).toBe('print');
    link.dispatchEvent(new Event('error'));
    expect(link.media).toBe('print');
    link.dispatchEvent(new Event('load'));
    expect(link.media).toBe('all');
  });

  it('does nothing on a page without the link', () => {
    document.head.innerHTML = '';
    expect(() => applyWebFontsWhenLoaded()).not.toThrow();
  });
});
