// The contacts and communications the inbox benches store: one contact in
// twenty is named "Talleres Nervión", so a search for "nervi" narrows the list.

export const CONTACTS = 200;
const BASE_DATE = Date.UTC(2025, 0, 1, 9, 0);

export const contact = (i) => ({
  id: `k-${i}`,
  type: i % 4 === 0 ? "supplier" : "client",
  name: i % 20 === 0 ? `Talleres Nervión ${i}` : `Cliente ${i}`,
  email: `cliente${i}@example.es`,
  phone: `600 000 ${String(i).padStart(3, "0")}`,
});

export const communication = (i) => ({
  id: `m-${i}`,
  type: i % 3 === 0 ? "whatsapp" : "email",
  subject: i % 3 === 0 ? "" : `Factura pendiente ${i}`,
  content: `Hola, te escribo por la factura ${i}. Quedo a la espera de tu respuesta. Un saludo.`,
  status: ["draft", "pending", "sent"][i % 3],
  contactId: `k-${i % CONTACTS}`,
  date: BASE_DATE + i * 60_000,
});
