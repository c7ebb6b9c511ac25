// Version constants of the interface, fixed when the interface is built.
declare const __APP_VERSION__: string;

/** The project version of CMakeLists.txt ("2.0.0"), set by the bundler. */
export const APP_VERSION: string = __APP_VERSION__;

/** The build's time stamp (ISO 8601, UTC), set by the bundler. */
export const BUILD_TIME: string =
  typeof __BUILD_TIME__ === 'string' ? __BUILD_TIME__ : new Date(0).toISOString();

/** The schema version this interface was written for; not read from the host. */
export const DB_SCHEMA_VERSION = 1;

/** The run-mode word shown in the sidebar footer and on the settings page. */
export const APP_MODE = 'Desktop';

/** `BUILD_TIME` as a long es-ES date in the local time zone, or the raw text when formatting fails. */
export function formatBuildDate(buildTime: string): string {
  try {
    const date = new Date(buildTime);
    if (Number.isNaN(date.getTime())) return buildTime;
    return date.toLocaleDateString('es-ES', { day: 'numeric', month: 'long', year: 'numeric' });
  } catch {
    return buildTime;
  }
}

export const BUILD_DATE_LABEL = formatBuildDate(BUILD_TIME);
