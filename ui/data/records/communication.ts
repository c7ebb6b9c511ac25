// Records of the communications table, the inbox's own list of messages.

export type CommunicationChannel = 'email' | 'whatsapp';

export interface Communication {
  id: string;
  type: CommunicationChannel;
  subject: string;
  content: string;
  /** "draft", "pending" or "sent" as the inbox writes it. */
  status: string;
  contactId: string;
  /** Creation time in milliseconds, set by the data service. */
  date: number;
  updatedAt?: number;
}
