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

const MONTH_NAMES = [
  'enero',
  'febrero',
  'marzo',
  'abril',
  'mayo',
  'junio',
  'julio',
  'agosto',
  'septiembre',
  'octubre',
  'noviembre',
  'diciembre',
];

/**
 * `BUILD_TIME` as a long es-ES date in the local time zone (27 de febrero de
 * 2026), or the raw text when it is no date. Written out with the month names
 * rather than through Intl: this runs as the interface loads, and the first
 * es-ES formatter would load the locale data on the start's path.
 */
export function formatBuildDate(buildTime: string): string {
  const date = new Date(buildTime);
  if (Number.isNaN(date.getTime())) return buildTime;
  return `${date.getDate()} de ${MONTH_NAMES[date.getMonth()]} de ${date.getFullYear()}`;
}

export const BUILD_DATE_LABEL = formatBuildDate(BUILD_TIME);
