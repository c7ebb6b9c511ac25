// The addresses that hand a message to the desktop: a mailto: link for the
// mail program and a WhatsApp click-to-chat link.

export type WhatsAppLinkTarget = 'web' | 'app' | string;

const WHATSAPP_WEB = 'https://web.whatsapp.com/send';
const WHATSAPP_SHORT = 'https://wa.me/';

/**
 * Percent-encodes a query value: everything but A–Z, a–z, 0–9 and
 * - _ . ! ~ * ' ( ) as UTF-8 bytes. A lone surrogate (half an emoji cut by
 * an editor) becomes U+FFFD instead of failing the whole link.
 */
export function encodeQueryValue(text: string): string {
  return encodeURIComponent(wellFormed(text));
}

/** The text with every unpaired surrogate replaced by U+FFFD (older WebKit lacks toWellFormed). */
function wellFormed(text: string): string {
  let out = '';
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    const isHigh = code >= 0xd800 && code <= 0xdbff;
    const isLow = code >= 0xdc00 && code <= 0xdfff;
    const next = text.charCodeAt(i + 1);
    if (isHigh && next >= 0xdc00 && next <= 0xdfff) {
      out += text[i] + text[i + 1];
      i++;
    } else {
      out += isHigh || isLow ? '\uFFFD' : text[i];
    }
  }
  return out;
}

// Characters that end the address part of a mailto: link, add recipients or
// headers, or hide what the address really is: spaces, line breaks and other
// control or invisible format characters.
const UNFIT_IN_ADDRESS = /[?&#%,;<>"\\\s\p{Cc}\p{Cf}]/u;

/**
 * The address of a contact as a mailto: link carries it unchanged, or null
 * when it has none that can be used: not text, no name and domain around one
 * "@", or a character that would change the link ("eve@example.com?bcc=…").
 * Spaces around it are left out.
 */
export function mailAddress(email: unknown): string | null {
  if (typeof email !== 'string') return null;
  const address = email.trim();
  return /^[^@]+@[^@]+$/.test(address) && !UNFIT_IN_ADDRESS.test(address) ? address : null;
}

/** An address that cannot be used leaves the recipient empty; the caller refuses it first. */
export function buildMailtoLink(email: string, subject: string, body: string): string {
  const address = mailAddress(email) ?? '';
  return `mailto:${address}?subject=${encodeQueryValue(subject)}&body=${encodeQueryValue(body)}`;
}

/** The digits of a phone as written; no country code is added or removed. */
export function phoneDigits(phone: string): string {
  return phone.replace(/[^0-9]/g, '');
}

export function buildWhatsAppLink(phone: string, text: string, target: WhatsAppLinkTarget = 'web'): string {
  const digits = phoneDigits(phone);
  const encoded = encodeQueryValue(text);
  return target === 'web'
    ? `${WHATSAPP_WEB}?phone=${digits}&text=${encoded}`
    : `${WHATSAPP_SHORT}${digits}?text=${encoded}`;
}
