// The addresses a send hands to the desktop, and the rule of which may leave
// the window at all.
import { text } from '../../data/records/members';
import { buildWhatsAppLink } from '../../messages';

/** A phone from which a chat address can be made: it holds at least one digit. */
export function hasPhoneNumber(phone: unknown): boolean {
  return /[0-9]/.test(text(phone) ?? '');
}

/**
 * The WhatsApp click-to-chat address of the short-link endpoint: the phone's
 * digits alone (WhatsApp takes no "+", spaces or dashes there) and the text
 * as a query value.
 */
export function whatsAppChatLink(phone: unknown, message: string): string {
  return buildWhatsAppLink(text(phone) ?? '', message, 'app');
}

const OUTSIDE = [/^mailto:/i, /^https:\/\/wa\.me\//, /^https:\/\/web\.whatsapp\.com\//];

/** Only mail drafts and WhatsApp chats over https are handed to the desktop. */
export function mayLeaveWindow(url: string): boolean {
  return OUTSIDE.some((allowed) => allowed.test(url));
}

/**
 * Opens the address as a new window, which the desktop hands to its
 * default handler; the page opened gets no hold on this one. False, and
 * nothing opened, for an address that may not leave.
 */
export function openOutside(url: string): boolean {
  if (!mayLeaveWindow(url)) return false;
  window.open(url, '_blank', 'noopener,noreferrer');
  return true;
}
