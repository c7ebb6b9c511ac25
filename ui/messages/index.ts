// What other areas may use of the messages area. The WhatsApp renderer is
// not named here: its callers load './whatsappRenderer' on demand.
export type { EmailBlock, EmailTemplate, EmailValueMap } from './emailTemplate';
export { emailTemplateVariables, placeholderPassThroughValues } from './emailTemplate';
export { buildMailtoLink, buildWhatsAppLink } from './messageLinks';
export { EmailTemplatesEntry } from './EmailTemplatesEntry';
