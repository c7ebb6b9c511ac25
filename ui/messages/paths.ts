export const EMAIL_TEMPLATES_PATH = '/settings/email-templates';

export const emailTemplatePath = (id: string) => `${EMAIL_TEMPLATES_PATH}/${id}`;
