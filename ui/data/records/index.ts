// The shapes of the stored records that more than one area reads or writes.
export type { Contact, ContactType } from './contact';
export type {
  EmailAlign,
  EmailBlock,
  EmailBlockStyles,
  EmailBlockType,
  EmailTemplate,
  EmailThemeName,
} from './emailTemplate';
export type { InboxThread } from './inboxThread';
