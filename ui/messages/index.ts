// What other areas may use of the messages area. The WhatsApp renderer is
// reached through loadWhatsAppRenderer, so it stays a module of its own that
// loads when first needed.
export type { EmailValueMap } from './emailTemplate';
export { emailTemplateVariables, placeholderPassThroughValues } from './emailTemplate';
export { buildMailtoLink, buildWhatsAppLink } from './messageLinks';
export { fillMessageVariables } from './messagePlaceholders';
export { loadWhatsAppRenderer } from './loadWhatsAppRenderer';
export { EmailTemplatesEntry } from './EmailTemplatesEntry';
export { readEmailTemplates } from './storedRecords';
