// The file-backup panel of the "Sistema y Backups" tab, loaded on demand.
// For now it shows its title; the panel itself comes next.
export default function DesktopBackup() {
  return <h3 className="settings-section__title">Copias de seguridad</h3>;
}
