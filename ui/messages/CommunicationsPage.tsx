// Placeholder screen until this area is built.
export default function CommunicationsPage() {
  return (
    <div style={{ padding: 24 }}>
      <h1 style={{ fontSize: 24, fontWeight: 700 }}>Comunicaciones</h1>
    </div>
  );
}
