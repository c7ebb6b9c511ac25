// Placeholder screen until this area is built.
export default function DocumentsPage() {
  return (
    <div style={{ padding: 24 }}>
      <h1 style={{ fontSize: 24, fontWeight: 700 }}>Documentos</h1>
    </div>
  );
}
