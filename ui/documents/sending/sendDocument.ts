// Sending an issued document to its client: the checks, the contact's thread,
// the message recorded, and the WhatsApp chat handed to the desktop.
import { newThreadFor } from '../../contacts';
import type { Contact, InboxThread } from '../../data/records';
import { inboxApi, settingsApi } from '../../data/api';
import { newId } from '../../data/uuid';
import { loadWhatsAppRenderer, wholeEmailTemplates } from '../../messages';
import { KIND_WORDS, type Document, type DocumentKind } from '../types';
import { emailMessage, whatsAppMessage, type SendChannel } from './inboxRecords';
import { documentMessageVariables, fixedDocumentText, sendingTemplate, whatsAppText } from './messageTexts';
import { hasPhoneNumber, openOutside, whatsAppChatLink } from './sendLinks';

/** What a send ends with; a stop shows its toast (none for a client that is gone). */
export type SendOutcome =
  | { kind: 'stopped'; toast?: { message: string; type: 'error' | 'info' } }
  | { kind: 'whatsapp-opened' }
  | { kind: 'email-prepared'; threadId: string; messageId: string };

export const SEND_FAILED = 'Error al preparar comunicación';

/** Why the document cannot be sent yet, or null when it can. */
function refusal(
  channel: SendChannel,
  kind: DocumentKind,
  form: Document,
  client: Contact | undefined,
): SendOutcome | null {
  if (!form.contactId)
    return { kind: 'stopped', toast: { message: 'Selecciona un cliente primero', type: 'error' } };
  if (form.status === 'draft') {
    const message = `La ${KIND_WORDS[kind].singular} debe estar emitida para enviarla`;
    return { kind: 'stopped', toast: { message, type: 'info' } };
  }
  // Not a client (any more): nothing to say.
  if (!client) return { kind: 'stopped' };
  // Checked before anything is written, so a refused send leaves no trace.
  if (channel === 'whatsapp' && !hasPhoneNumber(client.phone))
    return { kind: 'stopped', toast: { message: 'Este contacto no tiene teléfono', type: 'error' } };
  return null;
}

/** The contact's thread, written the first time; a failed read rejects rather than start a second one. */
async function threadFor(client: Contact): Promise<InboxThread> {
  const existing = await inboxApi.threads.getByPartyOrThrow(client.id);
  if (existing) return existing;
  const thread = newThreadFor(client, newId(), Date.now(), 'client');
  await inboxApi.threads.upsert(thread);
  return thread;
}

/**
 * Sends the editor's document over the channel. Failures after the checks
 * reject (the caller shows SEND_FAILED); what was written by then stays.
 */
export async function sendDocument(
  channel: SendChannel,
  kind: DocumentKind,
  form: Document,
  clients: readonly Contact[],
): Promise<SendOutcome> {
  const client = form.contactId ? clients.find((c) => c.id === form.contactId) : undefined;
  const refused = refusal(channel, kind, form, client);
  if (refused || !client) return refused ?? { kind: 'stopped' };

  const thread = await threadFor(client);
  const settings = await settingsApi.get();
  const fixedText = fixedDocumentText(kind, form, client, settings);

  if (channel === 'email') {
    const messageId = await inboxApi.messages.add(emailMessage(thread.id, kind, form, fixedText));
    return { kind: 'email-prepared', threadId: thread.id, messageId };
  }

  const template = sendingTemplate(wholeEmailTemplates(await inboxApi.emailTemplates.all()));
  const variables = documentMessageVariables(form, client, settings);
  const body = await whatsAppText(template, variables, fixedText, loadWhatsAppRenderer);
  await inboxApi.messages.add(whatsAppMessage(thread.id, kind, form, body, Date.now()));
  if (!openOutside(whatsAppChatLink(client.phone, body)))
    throw new Error('the chat address may not leave the window');
  return { kind: 'whatsapp-opened' };
}
