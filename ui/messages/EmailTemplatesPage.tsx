// Placeholder screen until this area is built.
export default function EmailTemplatesPage() {
  return (
    <div style={{ padding: 24 }}>
      <h1 style={{ fontSize: 24, fontWeight: 700 }}>Plantillas de email</h1>
    </div>
  );
}
