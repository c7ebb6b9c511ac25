// Placeholder screen until this area is built.
export default function ContactsPage({ type }: { type: 'client' | 'supplier' }) {
  return (
    <div style={{ padding: 24 }}>
      <h1 style={{ fontSize: 24, fontWeight: 700 }}>{type === 'client' ? 'Clientes' : 'Proveedores'}</h1>
    </div>
  );
}
