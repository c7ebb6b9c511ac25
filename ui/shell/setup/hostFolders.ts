// The desktop operations the set-up screen needs: the remembered folder in
// data_path.txt, the folder picker and the user's Documents folder.
import type { DataPathInfo } from '../../data/commands';
import { invoke } from '../../data/invoke';

const REMEMBERED_FILE = 'data_path.txt';

async function rememberedFilePath(): Promise<string> {
  const configDir = await invoke('plugin:path|resolve_directory', { directory: 'AppConfig' });
  return invoke('plugin:path|join', { paths: [configDir, REMEMBERED_FILE] });
}

/** The remembered folder, trimmed; empty when none is remembered or the file cannot be read. */
export async function readRememberedFolder(): Promise<string> {
  const file = await rememberedFilePath();
  try {
    return (await invoke('plugin:fs|read_text_file', { path: file })).trim();
  } catch {
    return '';
  }
}

/** Writes the folder, unchanged, as the whole content of data_path.txt. */
export async function rememberFolder(folder: string): Promise<void> {
  const file = await rememberedFilePath();
  await invoke('plugin:fs|write_text_file', { path: file, contents: folder });
}

/** Asks for one folder; null when the user cancelled. */
export async function pickFolder(): Promise<string | null> {
  const answer = await invoke('plugin:dialog|open', {
    options: { directory: true, multiple: false, title: 'Selecciona la carpeta de datos de Brenvaldo' },
  });
  if (Array.isArray(answer)) return answer.length > 0 ? answer[0] : null;
  return typeof answer === 'string' && answer !== '' ? answer : null;
}

export function documentsFolder(): Promise<string> {
  return invoke('plugin:path|resolve_directory', { directory: 'Document' });
}


export function initDataFolder(path: string): Promise<DataPathInfo> {
  return invoke('init_data_folder', { path });
}
