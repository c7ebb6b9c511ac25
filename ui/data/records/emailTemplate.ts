// Records of the e-mail templates table: the blocks the editor lays out, the
// theme they are drawn in, and the texts kept beside them.

export type EmailBlockType = 'heading' | 'text' | 'button' | 'divider' | 'spacer' | 'image';

export type EmailAlign = 'left' | 'center' | 'right';

export interface EmailBlockStyles {
  align?: EmailAlign;
  /** Pixels; 0 or missing means the default size. */
  fontSize?: number;
  bold?: boolean;
  /** "#" and six hexadecimal digits. */
  color?: string;
  /** Button background, "#" and six hexadecimal digits. */
  background?: string;
  /** Pixels above and below; 0 counts. Also a divider's spacing and a spacer's height. */
  paddingY?: number;
  /** Pixels left and right; 0 counts. */
  paddingX?: number;
}

export interface EmailBlock {
  id: string;
  type: EmailBlockType;
  content?: string;
  href?: string;
  styles?: EmailBlockStyles;
}

export type EmailThemeName = 'corporate' | 'minimal' | 'dark-light';

export interface EmailTemplate {
  id: string;
  name: string;
  subject: string;
  bodyHtml: string;
  bodyText: string;
  blocks: EmailBlock[];
  theme?: EmailThemeName;
  whatsappText?: string;
  createdAt?: number;
  updatedAt?: number;
}
