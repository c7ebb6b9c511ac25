// Records of the inbox threads table: one per contact written to, written
// by the contacts page's "Enviar Mensaje" and by the send of a document.

export interface InboxThread {
  id: string;
  /** The contact's id. */
  partyId: string;
  /** The contact's kind, "client" or "supplier". */
  partyType: string;
  /** The contact's name when the thread was made. */
  title: string;
  createdAt: number;
  updatedAt: number;
}

/** Records of the inbox messages table: one per send of a document, in its contact's thread. */
export interface InboxMessage {
  id: string;
  threadId: string;
  /** "draft" unless its writer gave another. */
  status: string;
  createdAt?: number;
  updatedAt?: number;
  [key: string]: unknown;
}
