// The clients page with 3,000 clients in the real window: the first cards
// show, a search finds the one asked for, and the end of the list is reached
// by scrolling.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { putAllInPage, useApp } from './support';

const COUNT = 3000;

describe('the clients page with 3,000 clients in the window', () => {
  const app = useApp({ home: 'window' });
  beforeAll(
    () =>
      putAllInPage(
        app,
        'contacts',
        Array.from({ length: COUNT }, (_, i) =>
          storedContact(`c-${i}`, { name: `Cliente ${i}`, email: `cliente${i}@example.es` }),
        ),
      ),
    180_000,
  );

  it('shows the first cards, drawing only those near the view, and the search finds "Cliente 2999"', async () => {
    expect(await app.api.count('contacts')).toBe(COUNT);
    await app.ui.open('/contacts');
    await app.waitFor(`document.querySelector('[role="listitem"][aria-setsize="${COUNT}"]')`, 20_000);
    expect(
      await app.execute<number>('return document.querySelectorAll(\'[data-testid="contact-card"]\').length'),
    ).toBeLessThan(60);

    await app.ui.fill('Buscar por nombre, email...', '2999');
    await app.ui.expectHeading('Cliente 2999');
    await app.waitFor(`document.querySelectorAll('[data-testid="contact-card"]').length === 1`);
  });

  it('scrolled to the end, shows the last client', async () => {
    await app.ui.fill('Buscar por nombre, email...', '');
    await app.waitFor(`document.querySelector('[role="listitem"][aria-setsize="${COUNT}"]')`);
    await app.execute(`const main = document.querySelector('main'); main.scrollTop = main.scrollHeight;`);
    await app.waitFor(`document.querySelector('[role="listitem"][aria-posinset="${COUNT}"] h3')`);
  });
});
