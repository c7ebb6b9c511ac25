// Message variables: a name between double braces ("{{doc_numero}}"), with
// no spaces, matched exactly and case-sensitively against a value map.

import type { EmailValueMap } from './emailTemplate';

/** "{{", any characters but braces, "}}". */
const PLACEHOLDER = /\{\{([^{}]*)\}\}/g;

function hasValue(values: EmailValueMap, name: string): boolean {
  return Object.prototype.hasOwnProperty.call(values, name) && typeof values[name] === 'string';
}

/**
 * Replaces every placeholder of a name that the map holds by its value, in
 * one pass from left to right: a value is inserted unchanged and is never
 * filled again, and a "$" in it is just a character. Other placeholders
 * stay as written.
 */
export function fillMessageVariables(
  text: string,
  values: EmailValueMap,
  prepare: (name: string, value: string) => string = (_name, value) => value,
): string {
  return text.replace(PLACEHOLDER, (whole: string, name: string) =>
    hasValue(values, name) ? prepare(name, values[name]) : whole,
  );
}

/** Removes every placeholder whose name the map does not hold. */
export function removeUnknownPlaceholders(text: string, values: EmailValueMap): string {
  return text.replace(PLACEHOLDER, (whole: string, name: string) => (hasValue(values, name) ? whole : ''));
}
