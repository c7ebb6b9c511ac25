// What every block of the HTML sheet reads: the resolved template, the
// records and the placeholder context of one drawing.
import { formatCurrency } from '../../kit/formats';
import { fillPlaceholders, type PlaceholderContext } from '../placeholders';
import type { RenderClient, RenderCompany, RenderDocument, RenderTemplate } from '../renderInput';
import type { ResolvedTemplateConfig } from '../resolveConfig';

export interface Sheet {
  config: ResolvedTemplateConfig;
  template: RenderTemplate;
  doc: RenderDocument;
  client: RenderClient;
  company: RenderCompany;
  context: PlaceholderContext;
}

export function money(s: Sheet, amount: unknown): string {
  return formatCurrency(amount, s.company.currency);
}

export function fill(s: Sheet, text: string | undefined): string {
  return fillPlaceholders(text, s.context);
}

export function fontStack(font: string): string {
  if (font === 'times') return '"Times New Roman", serif';
  if (font === 'courier') return '"Courier New", monospace';
  return 'Helvetica, Arial, sans-serif';
}
