import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { isDbReady, setDbReady } from '../../data/dbState';
import { installBridge as installStandInBridge, type BridgeHandlers } from '../../data/testing/standInBridge';
import type { DataAdapter } from '../../data/types';
import DataFolderSetup from './DataFolderSetup';

/** A bridge that answers the plug-in operations and init_data_folder from a table of handlers. */
function installBridge(overrides: BridgeHandlers = {}) {
  return installStandInBridge({
    'plugin:path|resolve_directory': ({ directory }) =>
      directory === 'AppConfig' ? '/cfg' : '/home/ana/Documents',
    'plugin:path|join': ({ paths }) => (paths as string[]).join('/'),
    'plugin:fs|read_text_file': () => {
      throw 'No such file or directory (os error 2)';
    },
    'plugin:fs|write_text_file': () => null,
    'plugin:dialog|open': () => null,
    init_data_folder: ({ path }) => ({
      path,
      db_path: `${path}/BrenvaldoData/brenvaldo.sqlite`,
      initialized: true,
      recovered: false,
      recovery_source: null,
    }),
    ...overrides,
  });
}

function installAdapter() {
  const adapter = { verify: vi.fn(async () => true as const), markReady: vi.fn() };
  window.__BRENVALDO_SQLITE_ADAPTER__ = adapter as unknown as DataAdapter;
  return adapter;
}

beforeEach(() => {
  setDbReady(false);
  delete window.__BRENVALDO_SQLITE_ADAPTER__;
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'info').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('DataFolderSetup', () => {
  it('opens the remembered folder, trimmed, and remembers it again', async () => {
    const bridge = installBridge({ 'plugin:fs|read_text_file': () => '  /home/ana/Brenvaldo \n' });
    const adapter = installAdapter();
    render(<DataFolderSetup onReady={() => {}} />);
    await waitFor(() => expect(isDbReady()).toBe(true));
    expect(bridge.argsOf('plugin:fs|read_text_file')).toEqual([{ path: '/cfg/data_path.txt' }]);
    expect(bridge.argsOf('init_data_folder')).toEqual([{ path: '/home/ana/Brenvaldo' }]);
    expect(adapter.verify).toHaveBeenCalled();
    expect(adapter.markReady).toHaveBeenCalled();
    await waitFor(() =>
      expect(bridge.argsOf('plugin:fs|write_text_file')).toEqual([
        { path: '/cfg/data_path.txt', contents: '/home/ana/Brenvaldo' },
      ]),
    );
  });

  it('passes a picked folder on unchanged, trailing slash included, then calls onReady', async () => {
    const bridge = installBridge({ 'plugin:dialog|open': () => '/Users/ana/' });
    installAdapter();
    const onReady = vi.fn();
    render(<DataFolderSetup onReady={onReady} />);
    fireEvent.click(await screen.findByText('Elegir carpeta'));
    await screen.findByText('Base de datos lista');
    expect(bridge.argsOf('plugin:dialog|open')).toEqual([
      { options: { directory: true, multiple: false, title: 'Selecciona la carpeta de datos de Brenvaldo' } },
    ]);
    expect(bridge.argsOf('init_data_folder')).toEqual([{ path: '/Users/ana/' }]);
    expect(bridge.argsOf('plugin:fs|write_text_file')[0].contents).toBe('/Users/ana/');
    await waitFor(() => expect(onReady).toHaveBeenCalledTimes(1));
  });

  it('stays on the selection when the picker is cancelled', async () => {
    const bridge = installBridge();
    render(<DataFolderSetup onReady={() => {}} />);
    fireEvent.click(await screen.findByText('Elegir carpeta'));
    await waitFor(() => expect(bridge.argsOf('plugin:dialog|open')).toHaveLength(1));
    expect(screen.getByText('Usar carpeta Documentos')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(bridge.argsOf('init_data_folder')).toEqual([]);
  });

  it.each([
    ['/tmp/datos', 'Carpeta no permitida', 'Ruta seleccionada: /tmp/datos'],
    ['/home/ana/../../etc', 'Carpeta no permitida', 'Ruta seleccionada: /home/ana/../../etc'],
  ])('refuses the remembered folder %s without calling the host', async (folder, title, detailLine) => {
    const bridge = installBridge({ 'plugin:fs|read_text_file': () => folder });
    render(<DataFolderSetup onReady={() => {}} />);
    expect(await screen.findByText(title)).toBeTruthy();
    expect(
      screen.getByText((_, el) => el?.tagName === 'PRE' && el.textContent!.includes(detailLine)),
    ).toBeTruthy();
    expect(bridge.argsOf('init_data_folder')).toEqual([]);
    fireEvent.click(screen.getByText('Elegir otra carpeta'));
    expect(await screen.findByText('Elegir carpeta')).toBeTruthy();
    expect(bridge.argsOf('plugin:fs|write_text_file')).toEqual([]);
  });

  it.each([
    [
      'a host error with both kinds of words',
      { init: 'path not allowed: not found' },
      'Sin permisos para acceder a la carpeta',
    ],
    ['a missing adapter', { noAdapter: true }, 'No se encontró la base de datos'],
    [
      'any other host error',
      { init: 'database disk image is malformed' },
      'No se pudo abrir la base de datos',
    ],
  ])(
    'shows the error display for %s',
    async (_name, { init, noAdapter }: { init?: string; noAdapter?: boolean }, title) => {
      installBridge({
        'plugin:fs|read_text_file': () => '/home/ana',
        ...(init
          ? {
              init_data_folder: () => {
                throw init;
              },
            }
          : {}),
      });
      if (!noAdapter) installAdapter();
      render(<DataFolderSetup onReady={() => {}} />);
      expect(await screen.findByText(title)).toBeTruthy();
      expect(isDbReady()).toBe(false);
      if (noAdapter)
        expect(screen.getByText(/SQLiteAdapter not found\. initAdapter\(\) must be called/)).toBeTruthy();
    },
  );

  it.each([
    ['User cancelled', 'No se seleccionó ninguna carpeta.'],
    ['portal broken', /Detalle: portal broken/],
  ])('reports a picker failure %j', async (failure, detail) => {
    installBridge({
      'plugin:dialog|open': () => {
        throw failure;
      },
    });
    render(<DataFolderSetup onReady={() => {}} />);
    fireEvent.click(await screen.findByText('Elegir carpeta'));
    expect(await screen.findByText('Error al seleccionar carpeta')).toBeTruthy();
    expect(screen.getByText(detail)).toBeTruthy();
  });

  it('opens the Documents folder', async () => {
    const bridge = installBridge();
    installAdapter();
    render(<DataFolderSetup onReady={() => {}} />);
    fireEvent.click(await screen.findByText('Usar carpeta Documentos'));
    await waitFor(() => expect(isDbReady()).toBe(true));
    expect(bridge.argsOf('init_data_folder')).toEqual([{ path: '/home/ana/Documents' }]);
  });

  it('reports a Documents folder that cannot be resolved', async () => {
    installBridge({
      'plugin:path|resolve_directory': ({ directory }) => {
        if (directory === 'Document') throw 'no documents dir';
        return '/cfg';
      },
    });
    render(<DataFolderSetup onReady={() => {}} />);
    fireEvent.click(await screen.findByText('Usar carpeta Documentos'));
    expect(await screen.findByText('Error al usar carpeta Documentos')).toBeTruthy();
    expect(screen.getByText(/Detalle: no documents dir/)).toBeTruthy();
  });

  it('goes on when the folder cannot be remembered', async () => {
    installBridge({
      'plugin:fs|read_text_file': () => '/home/ana',
      'plugin:fs|write_text_file': () => {
        throw 'read-only file system';
      },
    });
    installAdapter();
    render(<DataFolderSetup onReady={() => {}} />);
    await screen.findByText('Base de datos lista');
    expect(console.warn).toHaveBeenCalledWith(
      '[DataFolderSetup] Could not persist path:',
      'read-only file system',
    );
    expect(isDbReady()).toBe(true);
  });

  it('shows the recovery notice and waits for the user before going on', async () => {
    installBridge({
      'plugin:fs|read_text_file': () => '/home/ana',
      init_data_folder: () => ({
        path: '/home/ana',
        db_path: '/home/ana/BrenvaldoData/brenvaldo.sqlite',
        initialized: true,
        recovered: true,
        recovery_source: '/home/ana/BrenvaldoData/backups/brenvaldo_backup_1.sqlite',
      }),
    });
    installAdapter();
    const onReady = vi.fn();
    const onRecovered = vi.fn();
    render(<DataFolderSetup onReady={onReady} onRecovered={onRecovered} />);
    expect(await screen.findByText('⚠️ Recuperación automática')).toBeTruthy();
    expect(screen.getByText('/home/ana/BrenvaldoData/backups/brenvaldo_backup_1.sqlite')).toBeTruthy();
    expect(onRecovered).toHaveBeenCalled();
    await act(() => new Promise((r) => setTimeout(r, 600)));
    expect(onReady).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('Continuar'));
    expect(onReady).toHaveBeenCalledTimes(1);
  });
});
