// A hostile page script posting straight to the window's message handler,
// past the bridge: a message text nested far deeper than any record is
// refused with the depth error, a page value nested as deep never reaches the
// host, nothing is stored, and the window goes on answering ordinary calls.
import { describe, expect, it } from 'vitest';
import { useApp } from './support';

const DEPTH = 52_000;
const DEPTH_ERROR = 'JSON nested too deeply: more than 512 levels of arrays and objects';

const app = useApp({ home: 'window-deep' });

/** The script that builds a db_put of `id` whose data is an array nested `depth` deep. */
const DEEP_PUT = `
  const [id, depth] = arguments;
  const text = '{"cmd":"db_put","args":{"table":"items","id":"' + id + '","data":' +
    '['.repeat(depth) + ']'.repeat(depth) + '}}';
  let data = [];
  for (let i = 1; i < depth; i++) data = [data];
  const value = { cmd: 'db_put', args: { table: 'items', id, data } };`;

describe('a db_put nested 52,000 deep posted straight to the message handler', () => {
  it('as the message text is refused with the depth error and nothing is stored', async () => {
    const reply = await app.executeAsync<unknown>(
      `${DEEP_PUT}
       const done = arguments[arguments.length - 1];
       // The window answers with the envelope as the text of an error reply.
       window.webkit.messageHandlers.brenvaldo.postMessage(text).then(
         (reply) => done('resolved: ' + reply),
         (error) => done(JSON.parse(error.message)));`,
      'deep-text',
      DEPTH,
    );
    expect(reply).toEqual({ ok: false, error: DEPTH_ERROR });
    expect(await app.api.get('items', 'deep-text')).toBeNull();
  });

  it('as a page value, which the handler never takes, leaves nothing stored', async () => {
    await app.execute(
      `${DEEP_PUT} window.webkit.messageHandlers.brenvaldo.postMessage(value);`,
      'deep-value',
      DEPTH,
    );
    expect(await app.api.get('items', 'deep-value')).toBeNull();
  });

  it('leaves the window answering ordinary calls', async () => {
    await app.api.put('items', { id: 'item-after', name: 'Revisión anual', price: 80, vatPct: 21 });
    expect(await app.api.get('items', 'item-after')).toMatchObject({ name: 'Revisión anual' });
    expect(await app.api.count('items')).toBe(1);
    expect(await app.title()).toBe('Brenvaldo Ostrel');
  });
});
