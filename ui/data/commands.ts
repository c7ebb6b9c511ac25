// Every call the interface makes to the host, with its arguments and its
// answer: the host's own commands and the desktop layer's plug-in operations
// ("plugin:<plugin>|<operation>"). `invoke` takes its name and argument types
// from here, so a misspelt name or a wrong argument does not compile.
import type {
  BatchResult,
  NumberedKind,
  RecordChange,
  RecordColumns,
  StoredRecord,
  TableName,
} from './types';

/** The answer of init_data_folder. */
export interface DataPathInfo {
  /** The data folder: the chosen folder joined with BrenvaldoData. */
  path: string;
  db_path: string;
  initialized: boolean;
  /** True when a backup was copied over a damaged database during the call. */
  recovered?: boolean;
  recovery_source?: string | null;
}

/** The answer of check_db_integrity. */
export interface IntegrityResult {
  ok: boolean;
  detail: string;
  recovered: boolean;
  recovery_source: string | null;
}

/** Row counts per table and the file's size; every value an integer. */
export type DbStats = Record<string, number>;

/** Column-to-value pairs a row must equal, on the table's index columns. */
export type RowFilter = Record<string, unknown>;

/** The folder and file pickers' options, as the dialog plug-in takes them. */
export interface OpenDialogOptions {
  directory?: boolean;
  multiple?: boolean;
  title?: string;
  /** Named groups of file extensions (without the dot) the file picker offers. */
  filters?: { name: string; extensions: string[] }[];
}

/** A file the page hands to the host: its proposed name and its bytes in Base64. */
export interface NamedFileArgs {
  fileName: string;
  dataBase64: string;
}

/** An unknown table is sent without `table`, and the host refuses the call for it. */
type OnTable = { table?: TableName };
type NoArgs = Record<string, never>;

/** A name's argument and answer types; the value itself carries nothing. */
interface Signature<Args, Result> {
  readonly __args: Args;
  readonly __result: Result;
}

function signature<Args extends object, Result>(): Signature<Args, Result> {
  return {} as Signature<Args, Result>;
}

export const HOST_COMMANDS = {
  init_data_folder: signature<{ path: string }, DataPathInfo>(),
  get_data_path: signature<NoArgs, string | null>(),
  check_db_integrity: signature<NoArgs, IntegrityResult>(),
  db_get: signature<OnTable & { id: string }, StoredRecord | null>(),
  /** A record without an id is sent without `id`, and the host refuses it. */
  db_put: signature<OnTable & { id?: string; data: object }, string>(),
  /**
   * With `fields`, each record holds only the members named; with `columns`
   * as well, the answer is those members' values as columns, those named in
   * `heads` cut to their first 256 bytes of text.
   */
  db_query: signature<
    OnTable & {
      filter: RowFilter | null;
      orderBy: string | null;
      limit: number | null;
      fields?: readonly string[];
      columns?: boolean;
      heads?: readonly string[];
    },
    StoredRecord[] | RecordColumns
  >(),
  /**
   * Allocates the next sequence of the kind's numbers in the year, recorded
   * in its counter in one host transaction; it passes every number that a
   * stored document of the kind already bears for that year.
   */
  db_next_sequence: signature<{ kind: NumberedKind; year: number }, number>(),
  /** False when no record had the id. */
  db_delete: signature<OnTable & { id: string }, boolean>(),
  /** Every row of the table: the host reads `filter` but counts the whole table, so it is always null. */
  db_count: signature<OnTable & { filter: null }, number>(),
  /**
   * The changes in one transaction. With `run`, the message is part `part`
   * (from 0) of a run the host holds until the part marked `last`.
   */
  db_batch: signature<
    { changes: readonly RecordChange[]; run?: string; part?: number; last?: boolean },
    BatchResult | { held: number }
  >(),
  db_stats: signature<NoArgs, DbStats>(),
  get_schema_version_cmd: signature<NoArgs, number>(),
  /** The new backup's full path. */
  create_backup: signature<NoArgs, string>(),
  restore_backup: signature<{ backupPath: string }, true>(),
  /** Full paths, newest first. */
  list_backups: signature<NoArgs, string[]>(),
  /** Starts the held undo on the open database, replacing any (ui/data/heldUndo.ts). */
  undo_take: signature<NoArgs, true>(),
  /** Puts the held undo back; false when none is held. */
  undo_restore: signature<NoArgs, boolean>(),
  /**
   * Drops the held undo. With `unchanged`, only when no record changed since
   * it was taken: false when it holds changes and stays.
   */
  undo_discard: signature<{ unchanged?: boolean }, boolean>(),
  /** The records the held undo would put back, or null when none is held. */
  undo_changes: signature<NoArgs, number | null>(),
};

export const PAGE_OPERATIONS = {
  /** The chosen path, a list when `multiple`, or null when the user cancelled. */
  'plugin:dialog|open': signature<{ options: OpenDialogOptions }, string | string[] | null>(),
  'plugin:path|resolve_directory': signature<{ directory: 'AppConfig' | 'Document' }, string>(),
  'plugin:path|join': signature<{ paths: string[] }, string>(),
  'plugin:fs|read_text_file': signature<{ path: string }, string>(),
  'plugin:fs|write_text_file': signature<{ path: string; contents: string }, null>(),
  /** The saved file's path, or null when the user cancelled the save dialog. */
  'plugin:download|save': signature<NamedFileArgs & { mimeType?: string }, string | null>(),
  /** Opens the PDF in the desktop's viewer. */
  'plugin:print|pdf': signature<NamedFileArgs, null>(),
};

const COMMANDS = { ...HOST_COMMANDS, ...PAGE_OPERATIONS };
type Commands = typeof COMMANDS;

export type CommandName = keyof Commands;
export type CommandArgs<N extends CommandName> = Commands[N]['__args'];
export type CommandResult<N extends CommandName> = Commands[N]['__result'];

/** The arguments parameter: optional for a name that takes none. */
export type ArgsParameter<N extends CommandName> =
  NoArgs extends CommandArgs<N> ? [args?: CommandArgs<N>] : [args: CommandArgs<N>];

export const HOST_COMMAND_NAMES = Object.keys(HOST_COMMANDS) as Array<keyof typeof HOST_COMMANDS>;
export const PAGE_OPERATION_NAMES = Object.keys(PAGE_OPERATIONS) as Array<keyof typeof PAGE_OPERATIONS>;
