import { errorText, invoke } from './invoke';

afterEach(() => {
  delete window.__BRENVALDO_BRIDGE__;
});

describe('invoke', () => {
  it('passes the name and arguments to the bridge and resolves with its answer', async () => {
    const bridge = { invoke: vi.fn(async () => 'id-1') };
    window.__BRENVALDO_BRIDGE__ = bridge;
    await expect(invoke('db_put', { table: 'items', id: 'id-1', data: {} })).resolves.toBe('id-1');
    expect(bridge.invoke).toHaveBeenCalledWith('db_put', { table: 'items', id: 'id-1', data: {} });
  });

  it('sends an empty argument object when none is given', async () => {
    const bridge = { invoke: vi.fn(async () => null) };
    window.__BRENVALDO_BRIDGE__ = bridge;
    await invoke('db_stats');
    expect(bridge.invoke).toHaveBeenCalledWith('db_stats', {});
  });

  it('passes the host rejection text on unchanged', async () => {
    window.__BRENVALDO_BRIDGE__ = { invoke: () => Promise.reject('Unknown table: nope') };
    await expect(invoke('db_get', { table: 'nope', id: 'x' })).rejects.toBe('Unknown table: nope');
  });

  it('turns a bridge that throws at once into a rejection', async () => {
    window.__BRENVALDO_BRIDGE__ = {
      invoke: () => {
        throw new Error('bridge broken');
      },
    };
    await expect(invoke('db_stats')).rejects.toBe('bridge broken');
  });

  it('rejects with a text when no bridge was injected', async () => {
    await expect(invoke('db_stats')).rejects.toBe('Host bridge not available');
  });
});

describe('errorText', () => {
  it.each([
    ['a host text', 'DB not initialized', 'DB not initialized'],
    ['an Error', new Error('verify() unexpected response: "x"'), 'verify() unexpected response: "x"'],
    ['an object with a message', { message: 'from elsewhere' }, 'from elsewhere'],
    ['a plain object', { code: 5 }, '{"code":5}'],
    ['a number', 42, '42'],
    ['null', null, 'null'],
    ['undefined', undefined, 'Unknown error'],
  ])('gives the text of %s', (_name, failure, text) => {
    expect(errorText(failure)).toBe(text);
  });
});
