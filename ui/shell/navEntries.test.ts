import { NAV_ENTRIES, isEntryActive } from './navEntries';

function activeLabels(path: string): string[] {
  return NAV_ENTRIES.filter((e) => isEntryActive(e.path, path)).map((e) => e.label);
}

describe('sidebar active entry', () => {
  it.each([
    ['/', ['Dashboard']],
    ['/invoices', ['Facturas']],
    ['/invoices/abc', ['Facturas']],
    ['/settings/email-templates', ['Configuración']],
    ['/settings/email-templates/t1', ['Configuración']],
    ['/documents', []],
    ['/itemsx', []],
  ])('on %s: %j', (path, expected) => {
    expect(activeLabels(path)).toEqual(expected);
  });
});
