import { invoke } from './invoke';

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
    await expect(invoke('db_get', { table: 'contacts', id: 'x' })).rejects.toBe('Unknown table: nope');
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

// The type checker of the build reads these; at run time they only reach the stub bridge.
describe('the command map at compile time', () => {
  it('refuses unknown names and wrong arguments, and types each answer', async () => {
    window.__BRENVALDO_BRIDGE__ = { invoke: async () => null };
    // @ts-expect-error a name the host does not have
    await invoke('db_gett', { table: 'contacts', id: 'x' });
    // @ts-expect-error a plug-in operation the layer does not offer
    await invoke('plugin:shell|open', { path: 'https://example.com' });
    // @ts-expect-error a required argument missing
    await invoke('init_data_folder', {});
    // @ts-expect-error a command that takes arguments called without them
    await invoke('restore_backup');
    // @ts-expect-error an argument of the wrong type
    await invoke('db_query', { table: 'invoices', filter: null, orderBy: 'date DESC', limit: '10' });
    // @ts-expect-error a table the store does not have
    await invoke('db_count', { table: 'invoice', filter: null });
    // @ts-expect-error an argument the command does not take
    await invoke('db_delete', { table: 'items', id: 'x', cascade: true });

    expectTypeOf(invoke('list_backups')).resolves.toEqualTypeOf<string[]>();
    expectTypeOf(invoke('db_count', { table: 'items', filter: null })).resolves.toEqualTypeOf<number>();
    expectTypeOf(invoke('init_data_folder', { path: '/home/ana' })).resolves.toHaveProperty('db_path');
    expectTypeOf(invoke('plugin:dialog|open', { options: { directory: true } })).resolves.toEqualTypeOf<
      string | string[] | null
    >();
  });
});
