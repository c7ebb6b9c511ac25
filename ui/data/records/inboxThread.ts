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
