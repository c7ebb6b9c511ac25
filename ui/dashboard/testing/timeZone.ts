// Test helper: runs a block of tests with the process in a given time zone.

export function inTimeZone(zone: string): void {
  let saved: string | undefined;
  beforeAll(() => {
    saved = process.env.TZ;
    process.env.TZ = zone;
  });
  afterAll(() => {
    if (saved === undefined) delete process.env.TZ;
    else process.env.TZ = saved;
  });
}

/** Two zones on either side of Greenwich, far enough apart to move a day across a month end. */
export const TIME_ZONES = ['Europe/Madrid', 'America/Los_Angeles'] as const;
