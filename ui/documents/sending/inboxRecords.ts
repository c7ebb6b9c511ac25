// The inbox message a send records, one per send, in the contact's thread.
import { text } from '../../data/records/members';
import { KIND_WORDS, type Document, type DocumentKind } from '../types';

export type SendChannel = 'email' | 'whatsapp';

/** A message as handed to inboxApi.messages.add, which gives it its id and stamps. */
export interface InboxMessageDraft {
  threadId: string;
  channel: SendChannel;
  /** "draft" for an e-mail prepared, "opened" for a WhatsApp text handed over. */
  status: 'draft' | 'opened';
  subject: string;
  body: string;
  /** WhatsApp only: the text as handed over. */
  finalRenderedBody?: string;
  relatedType: DocumentKind;
  relatedId: string;
  /** WhatsApp only: when the chat was opened, in milliseconds. */
  openedAt?: number;
}

/** The WhatsApp text handed over for a document. */
export function whatsAppMessage(
  threadId: string,
  kind: DocumentKind,
  doc: Document,
  body: string,
  now: number,
): InboxMessageDraft {
  return {
    threadId,
    channel: 'whatsapp',
    status: 'opened',
    subject: `Envío WhatsApp: ${text(doc.number) ?? ''}`,
    body,
    finalRenderedBody: body,
    relatedType: kind,
    relatedId: doc.id,
    openedAt: now,
  };
}

/** The e-mail prepared for a document, left as a draft. */
export function emailMessage(
  threadId: string,
  kind: DocumentKind,
  doc: Document,
  body: string,
): InboxMessageDraft {
  return {
    threadId,
    channel: 'email',
    status: 'draft',
    subject: `${KIND_WORDS[kind].title} ${text(doc.number) ?? ''}`,
    body,
    relatedType: kind,
    relatedId: doc.id,
  };
}

/** Where the e-mail send asks to go: the communications with the thread and the message. */
export function communicationsPath(threadId: string, messageId: string): string {
  return `/communications?threadId=${encodeURIComponent(threadId)}&msgId=${encodeURIComponent(messageId)}`;
}
