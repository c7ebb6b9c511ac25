// Texts of the file-backup panel: a byte count and a backup's label.
import { formatLocalDateTime } from '../kit';

/** 512B, 4.0KB, 1.5MB: one decimal, halves up, a point whatever the locale. */
export function formatBytes(n: number): string {
  const oneDecimal = (x: number) => (Math.floor(x * 10 + 0.5) / 10).toFixed(1);
  if (n < 1024) return `${n}B`;
  if (n < 1_048_576) return `${oneDecimal(n / 1024)}KB`;
  return `${oneDecimal(n / 1_048_576)}MB`;
}

const STAMP = /(\d{4})(\d{2})(\d{2})_(\d{2})(\d{2})(\d{2})/;
const MILLIS_NAME = /brenvaldo_backup_(\d{1,16})\.sqlite$/;

/**
 * A backup's label: a YYYYMMDD_HHMMSS run gives "DD-MM-YYYY HH:MM"; the
 * host's own names carry their creation time in milliseconds, shown as an
 * es-ES date and time of this computer's clock; any other path is its own label.
 */
export function formatBackupName(path: string): string {
  const stamp = STAMP.exec(path);
  if (stamp) {
    const [, year, month, day, hour, minute] = stamp;
    return `${day}-${month}-${year} ${hour}:${minute}`;
  }
  const millis = MILLIS_NAME.exec(path);
  if (millis) {
    const date = new Date(Number(millis[1]));
    if (!Number.isNaN(date.getTime())) return formatLocalDateTime(date);
  }
  return path;
}
