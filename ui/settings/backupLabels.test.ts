import { formatBackupName, formatBytes } from './backupLabels';

describe('formatBytes', () => {
  it.each([
    [0, '0B'],
    [512, '512B'],
    [1023, '1023B'],
    [1024, '1.0KB'],
    [4096, '4.0KB'],
    [1126, '1.1KB'], // 1.0996… rounds up
    [1_048_575, '1024.0KB'],
    [1_048_576, '1.0MB'],
    [1_572_864, '1.5MB'],
  ])('%d bytes read %s', (n, text) => {
    expect(formatBytes(n)).toBe(text);
  });
});

describe('formatBackupName', () => {
  beforeAll(() => {
    process.env.TZ = 'Europe/Madrid';
  });

  it.each([
    ['/d/BrenvaldoData/backups/copia_20240131_235959.sqlite', '31-01-2024 23:59'],
    ['/d/20240101_000000/brenvaldo_backup_1.sqlite', '01-01-2024 00:00'],
    // 2025-12-15 22:57:07.123 UTC is 23:57:07 in Madrid.
    ['/d/BrenvaldoData/backups/brenvaldo_backup_1765839427123.sqlite', '15/12/2025, 23:57:07'],
    ['/home/ana/otra-copia.db', '/home/ana/otra-copia.db'],
    ['/d/brenvaldo_backup_x.sqlite', '/d/brenvaldo_backup_x.sqlite'],
  ])('%s is labelled %s', (path, label) => {
    expect(formatBackupName(path)).toBe(label);
  });
});
