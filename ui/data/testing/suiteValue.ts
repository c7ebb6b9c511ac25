// What a suite's beforeAll starts (a host, a page, the application), handed
// out when the suite is declared: the suite's later hooks and its tests reach
// the started value through it, and a use before the start or after the stop
// says what was missing. `own` answers some names itself.
export function suiteValue<T extends object>(
  what: string,
  current: () => Partial<T> | undefined,
  own: Partial<Record<keyof T, () => unknown>> = {},
): T {
  return new Proxy({} as T, {
    get(_, key) {
      const answer = own[key as keyof T];
      if (answer) return answer();
      const value = current();
      if (!value) throw new Error(`${what} is not started (${String(key)})`);
      return Reflect.get(value, key);
    },
  });
}
