// The HTML e-mail of a template: a table layout with inline styles, the way
// mail programs expect it. Block content is HTML source and goes in as it
// stands; addresses and the subject are written as text; style values are
// checked first (see emailStyleValues).

import { resolveEmailTheme, type EmailTheme, type EmailValueMap } from './emailTemplate';
import type { EmailBlock, EmailTemplate } from '../../data/records';
import { checkBlockStyles, escapeHtmlText, textOf } from './emailStyleValues';
import { fillMessageVariables } from './messagePlaceholders';

export type EmailRenderInput = Pick<EmailTemplate, 'subject' | 'theme'> & { blocks?: EmailBlock[] | null };

function blockRow(block: EmailBlock, theme: EmailTheme): string {
  const s = checkBlockStyles(block.styles);
  const isHeading = block.type === 'heading';
  const align = s.align ?? 'left';
  const color = s.color ?? theme.textColor;
  const fontSize = s.fontSize ? s.fontSize : isHeading ? theme.headingFontSize : 16;
  const paddingY = s.paddingY ?? 10;
  const paddingX = s.paddingX ?? 20;
  const weight = (s.bold ?? (isHeading ? theme.headingBold : false)) ? 'bold' : 'normal';
  const cellStyle = `padding: ${paddingY}px ${paddingX}px; text-align: ${align}; border-collapse: collapse;`;
  const content = textOf(block.content);
  const href = textOf(block.href);

  switch (block.type) {
    case 'heading':
      return `<tr><td style="${cellStyle}"><h1 style="margin: 0; color: ${color}; font-size: ${fontSize}px; font-weight: ${weight}; line-height: 1.2;">${content}</h1></td></tr>`;
    case 'text':
      return `<tr><td style="${cellStyle}"><div style="margin: 0; color: ${color}; font-size: ${fontSize}px; line-height: 1.5; font-weight: ${weight};">${content.split('\n').join('<br>')}</div></td></tr>`;
    case 'button': {
      const background = s.background ?? theme.primaryColor;
      const buttonColor = s.color ?? '#ffffff';
      const linkStyle =
        `font-size: ${fontSize}px; font-family: Helvetica, Arial, sans-serif; color: ${buttonColor}; ` +
        `text-decoration: none; border-radius: 6px; padding: ${paddingY}px ${paddingX}px; ` +
        `border: 1px solid ${background}; display: inline-block; font-weight: 600; min-width: 140px;`;
      return [
        `<tr><td align="${align}" style="${cellStyle}">`,
        `<table border="0" cellspacing="0" cellpadding="0" style="display: inline-table;"><tr>`,
        `<td align="center" bgcolor="${background}" style="border-radius: 6px;">`,
        `<a href="${escapeHtmlText(href || '#')}" target="_blank" style="${linkStyle}">${content || 'Botón'}</a>`,
        `</td></tr></table></td></tr>`,
      ].join('\n');
    }
    case 'divider':
      return `<tr><td style="padding: ${paddingY}px 0; border-collapse: collapse;"><hr style="border: 0; border-top: 1px solid #e2e8f0; margin: 0; width: 100%;"></td></tr>`;
    case 'spacer':
      return `<tr><td style="height: ${paddingY}px; line-height: ${paddingY}px; font-size: 0px; border-collapse: collapse;">&nbsp;</td></tr>`;
    case 'image':
      return `<tr><td align="${align}" style="${cellStyle}"><img src="${escapeHtmlText(href)}" alt="Email visual" style="display: block; max-width: 100%; height: auto; border: 0; outline: none; text-decoration: none; margin: 0 auto; border-radius: 8px;"></td></tr>`;
    default:
      return '';
  }
}

const CARD_STYLE =
  "max-width: 600px; width: 100%; font-family: 'Helvetica Neue', Helvetica, Arial, sans-serif; " +
  'background-color: #ffffff; border-radius: 12px; overflow: hidden; ' +
  'box-shadow: 0 4px 6px rgba(0,0,0,0.05); margin: 0 auto;';

/**
 * The complete e-mail document of a template, its variables filled from
 * `values` (placeholders of other names stay as written).
 */
export function renderEmailHtml(template: EmailRenderInput, values: EmailValueMap): string {
  const theme = resolveEmailTheme(template.theme);
  const blocks = Array.isArray(template.blocks) ? template.blocks : [];
  const rows = blocks
    .filter((block) => block && typeof block === 'object')
    .map((block) => blockRow(block, theme))
    .filter((row) => row !== '');

  const html = `
<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<meta http-equiv="X-UA-Compatible" content="IE=edge">
<!--[if mso]>
<style>
* { font-family: sans-serif !important; }
</style>
<![endif]-->
<title>${escapeHtmlText(textOf(template.subject))}</title>
</head>
<body style="margin: 0; padding: 0 !important; mso-line-height-rule: exactly; background-color: #f4f7fa;">
<center style="width: 100%; background-color: #f4f7fa;">
<table border="0" cellpadding="0" cellspacing="0" width="100%" style="margin: 0 auto;">
<tr>
<td align="center" style="padding: 40px 0;">
<!--[if mso]>
<table align="center" border="0" cellspacing="0" cellpadding="0" width="600">
<tr>
<td align="center" valign="top" width="600">
<![endif]-->
<table border="0" cellpadding="0" cellspacing="0" width="600" style="${CARD_STYLE}">
<tr><td height="4" style="background: linear-gradient(to right, #2563eb, #4f46e5); font-size: 0; line-height: 0;">&nbsp;</td></tr>
${rows.join('\n')}
<tr><td height="40" style="font-size: 0; line-height: 0;">&nbsp;</td></tr>
</table>
<!--[if mso]>
</td>
</tr>
</table>
<![endif]-->
</td>
</tr>
</table>
</center>
</body>
</html>
`.trim();

  return fillMessageVariables(html, values);
}
