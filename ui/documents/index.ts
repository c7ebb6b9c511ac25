// What other areas may use of the documents area: the plain two-decimal
// amount text of the documents' own screens.
export { formatAmount } from './money';
