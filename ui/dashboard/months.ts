// Calendar months of records. Stored dates (YYYY-MM-DD) are split into their
// parts, never parsed as instants: new Date("2025-03-01") is midnight UTC,
// which is still February west of Greenwich.
import { shortMonthName } from '../kit';

/** A calendar month as the number year × 12 + (month − 1), so months add and compare as numbers. */
export type MonthIndex = number;

export function monthIndex(year: number, month: number): MonthIndex {
  return year * 12 + (month - 1);
}

/** The number written by the ASCII digits text[from, from + count), or -1 when one is no digit. */
function digits(text: string, from: number, count: number): number {
  let value = 0;
  for (let i = from; i < from + count; i++) {
    const digit = text.charCodeAt(i) - 48;
    if (digit < 0 || digit > 9) return -1;
    value = value * 10 + digit;
  }
  return value;
}

/**
 * The month of a text that starts with a YYYY-MM-DD date, or null when it
 * does not. Read character by character: the lists run to many thousands.
 */
export function monthOfDate(date: unknown): MonthIndex | null {
  if (typeof date !== 'string' || date.length < 10 || date[4] !== '-' || date[7] !== '-') return null;
  const year = digits(date, 0, 4);
  const month = digits(date, 5, 2);
  const day = digits(date, 8, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return null;
  return monthIndex(year, month);
}

/** The local calendar month of an instant in milliseconds, or null when it is none. */
export function localMonthOf(ms: unknown): MonthIndex | null {
  if (typeof ms !== 'number' || !Number.isFinite(ms)) return null;
  const date = new Date(ms);
  if (Number.isNaN(date.getTime())) return null;
  return monthIndex(date.getFullYear(), date.getMonth() + 1);
}

/** An invoice's month: that of its date; with no date, the local month of its creation. */
export function invoiceMonth(invoice: { date?: unknown; createdAt?: unknown }): MonthIndex | null {
  return invoiceMonthOf(invoice.date, invoice.createdAt);
}

/** The same from the two members' values. */
export function invoiceMonthOf(date: unknown, createdAt: unknown): MonthIndex | null {
  if (date === undefined || date === null || date === '') return localMonthOf(createdAt);
  return monthOfDate(date);
}

export function expenseMonth(expense: { date?: unknown }): MonthIndex | null {
  return monthOfDate(expense.date);
}

/** The month's short name (Ene, Feb, Mar). */
export function monthLabel(index: MonthIndex): string {
  const year = Math.floor(index / 12);
  return shortMonthName(year, index - year * 12);
}
