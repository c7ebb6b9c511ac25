// The set-up screen's error titles and multi-line details.

export interface SetupError {
  title: string;
  detail: string;
  /** The folder is sound but another window of the application has it open. */
  inUse?: boolean;
}

/** The host's text when another window or process holds the folder's lock. */
const IN_USE_TEXT = 'in use by another window or process';
const PERMISSION_WORDS = ['permission', 'access denied', 'not allowed', 'scope'];
const NOT_FOUND_WORDS = ['not found', 'no such file', 'enoent'];

function containsAny(message: string, words: string[]): boolean {
  const lower = message.toLowerCase();
  return words.some((word) => lower.includes(word));
}

/** Sorts a failure of opening the folder by the words of its message. */
export function classifyOpenError(message: string): SetupError {
  // The host's own text, checked first: the path it names may hold any word.
  if (containsAny(message, [IN_USE_TEXT]))
    return { title: 'La carpeta de datos ya está abierta', detail: message, inUse: true };
  if (containsAny(message, PERMISSION_WORDS)) {
    return {
      title: 'Sin permisos para acceder a la carpeta',
      detail: [
        'La carpeta seleccionada no es accesible. Elige una carpeta dentro de tu carpeta de usuario (Documentos, Escritorio, Dropbox…).',
        '',
        'Detalle técnico: ' + message,
      ].join('\n'),
    };
  }
  if (containsAny(message, NOT_FOUND_WORDS))
    return { title: 'No se encontró la base de datos', detail: message };
  return { title: 'No se pudo abrir la base de datos', detail: message };
}

export function notAllowedError(path: string): SetupError {
  return {
    title: 'Carpeta no permitida',
    detail: [
      'La carpeta seleccionada está fuera de las rutas permitidas:',
      '',
      '  ✅  Tu carpeta de usuario (Documentos, Escritorio, Dropbox…)',
      '  ✅  Discos externos (/Volumes/…)',
      '',
      'Ruta seleccionada: ' + path,
      '',
      'Selecciona una carpeta dentro de tu carpeta de usuario o en un disco externo.',
    ].join('\n'),
  };
}

export function pickerError(message: string): SetupError {
  if (message.toLowerCase().includes('cancel')) {
    return { title: 'Error al seleccionar carpeta', detail: 'No se seleccionó ninguna carpeta.' };
  }
  return {
    title: 'Error al seleccionar carpeta',
    detail: [
      'No se pudo acceder a la carpeta seleccionada.',
      '',
      'Elige una carpeta dentro de tu carpeta de usuario.',
      '',
      'Detalle: ' + message,
    ].join('\n'),
  };
}

export function documentsError(message: string): SetupError {
  return {
    title: 'Error al usar carpeta Documentos',
    detail: [
      'No se pudo acceder a la carpeta Documentos del sistema.',
      '',
      'Usa "Elegir carpeta" para seleccionar una ubicación manualmente.',
      '',
      'Detalle: ' + message,
    ].join('\n'),
  };
}
