import { APP_VERSION } from '../kit/version';

/** The text "Copiar error" puts on the clipboard: four parts separated by a blank line. */
export function buildErrorReport(error: Error | null, componentStack: string | null | undefined): string {
  return [
    `Brenvaldo Ostrel v${APP_VERSION}`,
    `Error: ${error?.message || 'Unknown'}`,
    `Stack: ${error?.stack ?? ''}`,
    `Component: ${componentStack ?? ''}`,
  ].join('\n\n');
}
