// The Inter style sheet comes from the public font service. A style sheet in
// the page's head holds both the first frame and the page's scripts until it
// has loaded or failed, and a service that never answers (a firewall that
// drops the packets, a captive portal) would keep the window blank for as long
// as the connection takes to give up. So index.html asks for it as print-only,
// which holds nothing, and it is put on the screen here once it has arrived.
// Until then, and when it never arrives, the text is drawn in the locally
// installed Inter or in the generic sans-serif.

export const WEB_FONTS_ID = 'web-fonts';

/** Puts the web fonts' style sheet on the screen now if it has arrived, or as soon as it does. */
export function applyWebFontsWhenLoaded(doc: Document = document): void {
  const link = doc.getElementById(WEB_FONTS_ID);
  if (!(link instanceof HTMLLinkElement)) return;
  const apply = () => {
    link.media = 'all';
  };
  if (link.sheet) apply();
  else link.addEventListener('load', apply, { once: true });
}
