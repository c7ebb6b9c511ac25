import type { DataAdapter } from './types';

// The registry keeps module state; each case loads it afresh with a clean window.
async function fresh(windowReady = false) {
  vi.resetModules();
  delete window.__BRENVALDO_SQLITE_ADAPTER__;
  if (windowReady) window.__BRENVALDO_DB_READY__ = true;
  else delete window.__BRENVALDO_DB_READY__;
  const registry = await import('./registry');
  const { SQLiteAdapter } = await import('./hostAdapter');
  return { ...registry, SQLiteAdapter };
}

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('adapter registry', () => {
  it('refuses getAdapter before an adapter is registered', async () => {
    const { getAdapter, getSqliteAdapter } = await fresh();
    expect(() => getAdapter()).toThrow('DB adapter not initialized. Call setAdapter() first.');
    expect(getSqliteAdapter()).toBeNull();
  });

  it('makes every data service reject before an adapter is registered', async () => {
    await fresh();
    const { contactsApi, settingsApi, templatesApi } = await import('./api');
    const message = 'DB adapter not initialized. Call setAdapter() first.';
    await expect(contactsApi.all()).rejects.toThrow(message);
    await expect(contactsApi.findByNif('B1')).rejects.toThrow(message);
    await expect(settingsApi.save({ city: 'Vigo' })).rejects.toThrow(message);
    await expect(templatesApi.setDefault('invoice', 'x')).rejects.toThrow(message);
  });

  it('hands out the adapter given to setAdapter', async () => {
    const { getAdapter, setAdapter } = await fresh();
    const adapter = { isReady: () => true } as unknown as DataAdapter;
    setAdapter(adapter);
    expect(getAdapter()).toBe(adapter);
  });

  it('creates one adapter for overlapping starts and keeps it on the window', async () => {
    const { initAdapter, getAdapter, getSqliteAdapter, SQLiteAdapter } = await fresh();
    const [first, overlapping] = await Promise.all([initAdapter(), initAdapter()]);
    const again = await initAdapter();
    expect(first).toBeInstanceOf(SQLiteAdapter);
    expect(overlapping).toBe(first);
    expect(again).toBe(first);
    expect(getAdapter()).toBe(first);
    expect(getSqliteAdapter()).toBe(first);
    expect(first.isReady()).toBe(false);
    expect(window.__BRENVALDO_SQLITE_ADAPTER__).toBe(first);
  });

  it('reuses the adapter already on the window and marks it ready when the page is', async () => {
    const { initAdapter, SQLiteAdapter } = await fresh(true);
    const existing = new SQLiteAdapter();
    window.__BRENVALDO_SQLITE_ADAPTER__ = existing;
    const adapter = await initAdapter();
    expect(adapter).toBe(existing);
    expect(adapter.isReady()).toBe(true);
  });
});
