// What other areas may use of the messages area. The WhatsApp renderer is
// reached through loadWhatsAppRenderer, so it stays a module of its own that
// loads when first needed.
export type { EmailValueMap } from './emailTemplates/emailTemplate';
export { emailTemplateVariables, placeholderPassThroughValues } from './emailTemplates/emailTemplate';
export { buildMailtoLink, buildWhatsAppLink } from './inbox/messageLinks';
export { fillMessageVariables } from './emailTemplates/messagePlaceholders';
export { loadWhatsAppRenderer } from './emailTemplates/loadWhatsAppRenderer';
export { EmailTemplatesEntry } from './emailTemplates/EmailTemplatesEntry';
export { wholeEmailTemplates } from './emailTemplates/emailTemplateRecords';
