// Reading stored members as the types the record shapes state. A JSON
// restore writes records as given, so a stored member may hold any JSON
// value; each table's reader (tableReaders.ts) names the members the screens
// read and how each is read, and every other member is kept as stored, so a
// record written back loses nothing a screen does not show.
import { readAmountText } from '../amountText';

/** A member's value as read; undefined when the stored value is of no use to the screens. */
export type MemberReader = (value: unknown) => unknown;

/** The members a reader reads, each with how it is read. */
export type Members = Readonly<Record<string, MemberReader>>;

type Stored = Record<string, unknown>;

export function isObject(value: unknown): value is Stored {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A text as stored, a number or a truth value as written ("42", "true"); anything else absent. */
export function text(value: unknown): string | undefined {
  if (typeof value === 'string') return value;
  if ((typeof value === 'number' && Number.isFinite(value)) || typeof value === 'boolean')
    return String(value);
  return undefined;
}

/**
 * A finite number: an amount stored as text ("12,5", "1.234,56", as imports
 * and older versions leave it) is read by the one rule of amount texts, so
 * every screen, total and export counts the same number. A text that names
 * no amount, and anything else (an object, a list, a truth value, null), is absent.
 */
export function amount(value: unknown): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  return typeof value === 'string' ? readAmountText(value) : undefined;
}

/** A time or date as stored: a finite number or a text, which its screen reads; anything else absent. */
export function stamp(value: unknown): number | string | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  return typeof value === 'string' ? value : undefined;
}

/** A time in milliseconds: a finite number; anything else (a text included) absent. */
export function time(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

export function truth(value: unknown): boolean | undefined {
  return typeof value === 'boolean' ? value : undefined;
}

/** A truth value, or the text one is written as ("true", "false"); anything else absent. */
export function flag(value: unknown): boolean | undefined {
  if (value === 'true') return true;
  if (value === 'false') return false;
  return truth(value);
}

/** An object as stored, for members the screens read with their own readers; anything else absent. */
export function object(value: unknown): Stored | undefined {
  return isObject(value) ? value : undefined;
}

/** A list whose entries are read by `entry`; entries read as absent are left out. */
export function listOf(entry: MemberReader): MemberReader {
  return (value) => {
    if (!Array.isArray(value)) return undefined;
    // Copied only from the first entry that reads otherwise than stored.
    let read: unknown[] | undefined;
    for (let i = 0; i < value.length; i++) {
      const item = entry(value[i]);
      if (read === undefined && item === value[i]) continue;
      read ??= value.slice(0, i);
      if (item !== undefined) read.push(item);
    }
    return read ?? value;
  };
}

/**
 * The record with every named member read: the same object when every
 * member already reads as stored (the usual case, which copies nothing),
 * otherwise a copy with the odd members read or left out.
 */
export function readMembers(record: Stored, members: Members): Stored {
  let copy: Stored | undefined;
  for (const name in members) {
    if (!Object.prototype.hasOwnProperty.call(record, name)) continue;
    const stored = record[name];
    const read = members[name](stored);
    if (read === stored) continue;
    copy ??= { ...record };
    if (read === undefined) delete copy[name];
    else copy[name] = read;
  }
  return copy ?? record;
}

/** A reader of nested records: a stored object with its members read; anything else absent. */
export function recordOf(members: Members): MemberReader {
  return (value) => (isObject(value) ? readMembers(value, members) : undefined);
}
