// The data folder: the folder remembered in data_path.txt in the application's
// configuration folder, the folder picker, the user's Documents folder, and
// the sequence that makes the database usable: the host opens the folder,
// the adapter verifies the connection, then the adapter and the page are
// marked ready.
import type { DataPathInfo, OpenDialogOptions } from './commands';
import { markDatabaseReady } from './dbState';
import { invoke } from './invoke';
import { getSqliteAdapter } from './registry';

const REMEMBERED_FILE = 'data_path.txt';

async function rememberedFilePath(): Promise<string> {
  const configDir = await invoke('plugin:path|resolve_directory', { directory: 'AppConfig' });
  return invoke('plugin:path|join', { paths: [configDir, REMEMBERED_FILE] });
}

async function readRememberedFile(): Promise<string> {
  const file = await rememberedFilePath();
  try {
    return (await invoke('plugin:fs|read_text_file', { path: file })).trim();
  } catch {
    return '';
  }
}

let earlyRead: Promise<string> | null = null;

/**
 * Starts reading the remembered folder as the page starts, so that its three
 * host calls run while the interface's scripts are still being evaluated;
 * the next readRememberedFolder takes this read.
 */
export function startReadingRememberedFolder(): void {
  if (earlyRead) return;
  earlyRead = readRememberedFile();
  // Its failure is handled by whoever takes it.
  earlyRead.catch(() => {});
}

/** The remembered folder, trimmed; empty when none is remembered or the file cannot be read. */
export function readRememberedFolder(): Promise<string> {
  const early = earlyRead;
  earlyRead = null;
  return early ?? readRememberedFile();
}

/** Writes the folder, unchanged, as the whole content of data_path.txt. */
export async function rememberFolder(folder: string): Promise<void> {
  const file = await rememberedFilePath();
  await invoke('plugin:fs|write_text_file', { path: file, contents: folder });
}

/** Asks for one folder, with the dialog titled `title`; null when the user cancelled. */
export async function pickFolder(title: string): Promise<string | null> {
  const options: OpenDialogOptions = { directory: true, multiple: false, title };
  const answer = await invoke('plugin:dialog|open', { options });
  if (Array.isArray(answer)) return answer.length > 0 ? answer[0] : null;
  return typeof answer === 'string' && answer !== '' ? answer : null;
}

export function documentsFolder(): Promise<string> {
  return invoke('plugin:path|resolve_directory', { directory: 'Document' });
}

/** Has the host open (and check, and if need be recover) the database in the folder, sent unchanged. */
export function openDataFolder(path: string): Promise<DataPathInfo> {
  return invoke('init_data_folder', { path });
}

/**
 * Verifies the opened database through the adapter, then marks the adapter
 * and the page ready; `beforeReady` runs just before the page's flag turns
 * true. Rejects when there is no adapter or the verification fails.
 */
export async function verifyAndMarkReady(beforeReady?: () => void): Promise<void> {
  const adapter = getSqliteAdapter();
  if (!adapter)
    throw new Error('SQLiteAdapter not found. initAdapter() must be called before DataFolderSetup mounts.');
  await adapter.verify();
  markDatabaseReady(adapter, beforeReady);
}
