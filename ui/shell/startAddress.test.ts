import { afterEach, describe, expect, it } from 'vitest';
import { replaceHostPageAddress } from './startAddress';

describe('replaceHostPageAddress', () => {
  afterEach(() => window.history.replaceState(null, '', '/'));

  it.each([
    ['/index.html', '/'],
    ['/index.html?x=1#top', '/'],
    ['/', '/'],
    ['/invoices', '/invoices'],
    ['/quotes/q-1', '/quotes/q-1'],
    ['/settings/index.html', '/settings/index.html'],
  ])('at %s leaves the page at %s', (start, expected) => {
    window.history.replaceState(null, '', start);
    const entries = window.history.length;
    replaceHostPageAddress();
    expect(window.location.pathname).toBe(expected);
    // The entry is replaced, never added: going back does not return to the host page's address.
    expect(window.history.length).toBe(entries);
  });
});
