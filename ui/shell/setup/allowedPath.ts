// Where the data folder may live: inside a user's folder, on an external disk
// or on a drive path. The path is checked as given (less trailing slashes),
// and a path with "." or ".." segments is refused outright, so that
// "/home/ana/../../etc" cannot pass as a user's folder.

const ALLOWED_PATTERNS: RegExp[] = [
  /^\/(Users|home)\/[^/]/, // a user's folder or anything inside it
  /^\/Volumes\//, // an external disk on macOS
  /^\/media\//, // an external disk on Linux
  /^\/run\/media\//, // an external disk on Linux (udisks)
  /^[A-Za-z]:[/\\]/, // a drive path
];

function hasRelativeSegment(path: string): boolean {
  return path.split(/[/\\]/).some((segment) => segment === '.' || segment === '..');
}

export function isAllowedDataPath(path: string): boolean {
  const trimmed = path.replace(/\/+$/, '');
  if (hasRelativeSegment(trimmed)) return false;
  return ALLOWED_PATTERNS.some((pattern) => pattern.test(trimmed));
}
