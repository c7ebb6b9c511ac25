import { classifyOpenError, notAllowedError, pickerError } from './setupMessages';

describe('classifyOpenError', () => {
  it.each([
    ['Permission denied (os error 13)', 'Sin permisos para acceder a la carpeta'],
    ['ACCESS DENIED', 'Sin permisos para acceder a la carpeta'],
    ['path not allowed by scope', 'Sin permisos para acceder a la carpeta'],
    ['not allowed and not found', 'Sin permisos para acceder a la carpeta'],
    ['Scope check failed', 'Sin permisos para acceder a la carpeta'],
    ['No such file or directory (os error 2)', 'No se encontró la base de datos'],
    ['ENOENT: missing', 'No se encontró la base de datos'],
    [
      'SQLiteAdapter not found. initAdapter() must be called before DataFolderSetup mounts.',
      'No se encontró la base de datos',
    ],
    ['database disk image is malformed', 'No se pudo abrir la base de datos'],
    [
      'The data folder is in use by another window or process of Brenvaldo Ostrel: /home/ana/not found/BrenvaldoData',
      'La carpeta de datos ya está abierta',
    ],
  ])('%j → %s', (message, title) => {
    expect(classifyOpenError(message).title).toBe(title);
  });

  it('keeps the host text whole in the detail', () => {
    expect(classifyOpenError('disk I/O error').detail).toBe('disk I/O error');
    expect(classifyOpenError('no such file').detail).toBe('no such file');
    expect(classifyOpenError('permission denied').detail.split('\n')).toEqual([
      'La carpeta seleccionada no es accesible. Elige una carpeta dentro de tu carpeta de usuario (Documentos, Escritorio, Dropbox…).',
      '',
      'Detalle técnico: permission denied',
    ]);
  });
});

describe('fixed details', () => {
  it('names the refused path on its sixth line', () => {
    const lines = notAllowedError('/tmp/x').detail.split('\n');
    expect(lines).toHaveLength(8);
    expect(lines[5]).toBe('Ruta seleccionada: /tmp/x');
  });

  it.each([
    ['User cancelled the dialog', 'No se seleccionó ninguna carpeta.'],
    ['portal failed', 'Detalle: portal failed'],
  ])('picker failure %j', (message, lastLine) => {
    expect(pickerError(message).detail.split('\n').pop()).toBe(lastLine);
  });
});
