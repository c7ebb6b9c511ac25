// The company values the renderers print, from the settings record.
//
// The settings page writes the logo under `logoBase64` and the legal name
// under `legalName`; records restored from older backups may carry them as
// `logo` and `fiscalName` instead. Once the page has written its key, that
// key wins, so a logo removed there ("Quitar") stays removed.
import { textOf } from './formats';
import { isDataImageUrl } from './resolveConfig';
import type { RenderCompany } from './renderInput';

function has(company: RenderCompany, key: keyof RenderCompany): boolean {
  return (
    Object.prototype.hasOwnProperty.call(company, key) && company[key] !== undefined && company[key] !== null
  );
}

/** The logo as a data:image/ URL, or undefined. */
export function companyLogo(company: RenderCompany): string | undefined {
  const logo = has(company, 'logoBase64') ? company.logoBase64 : company.logo;
  return isDataImageUrl(logo) ? logo : undefined;
}

export function companyLegalName(company: RenderCompany): string {
  return textOf(has(company, 'legalName') ? company.legalName : company.fiscalName);
}

/** A text field of the company, empty when missing. */
export function companyText(company: RenderCompany, key: keyof RenderCompany): string {
  return textOf(company[key]);
}

function joinPresent(company: RenderCompany, keys: Array<keyof RenderCompany>, separator: string): string {
  return keys
    .map((k) => companyText(company, k))
    .filter((v) => v !== '')
    .join(separator);
}

/**
 * The company lines under the logo, each only when not empty: legal name,
 * "NIF: " and the tax id, the address line and the contact line. The PDF
 * puts the whole address on one line and the website on the contact line;
 * the preview puts province and country on a line of their own.
 */
export function companyLines(company: RenderCompany, layout: 'pdf' | 'preview'): string[] {
  const nif = companyText(company, 'nif');
  const lines =
    layout === 'pdf'
      ? [
          companyLegalName(company),
          nif && `NIF: ${nif}`,
          joinPresent(company, ['address', 'zip', 'city', 'province', 'country'], ', '),
          joinPresent(company, ['email', 'phone', 'website'], ' | '),
        ]
      : [
          companyLegalName(company),
          nif && `NIF: ${nif}`,
          joinPresent(company, ['address', 'zip', 'city'], ', '),
          joinPresent(company, ['province', 'country'], ', '),
          joinPresent(company, ['email', 'phone'], ' | '),
        ];
  return lines.filter((line) => line !== '');
}
