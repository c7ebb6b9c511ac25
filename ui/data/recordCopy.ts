// A new record made of others laid one over the next, as object spread
// makes it ({ ...record, ...patch }), but several times faster for the
// thousands of records an import or a restore writes: V8 builds a spread
// followed by more members on a slow path, while Object.assign onto a new
// object stays on the fast one. The two differ only for an own "__proto__"
// member (JSON.parse makes one from a file), which Object.assign would take
// as the copy's prototype instead of copying: then the spread is used.

const hasOwnProto = (part: object) => Object.prototype.hasOwnProperty.call(part, '__proto__');

export function recordCopy<T extends object>(...parts: object[]): T {
  if (parts.some(hasOwnProto)) return parts.reduce((copy, part) => ({ ...copy, ...part }), {}) as T;
  return Object.assign({}, ...parts) as T;
}
