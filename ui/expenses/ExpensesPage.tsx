// Placeholder screen until this area is built.
export default function ExpensesPage() {
  return (
    <div style={{ padding: 24 }}>
      <h1 style={{ fontSize: 24, fontWeight: 700 }}>Gastos</h1>
    </div>
  );
}
