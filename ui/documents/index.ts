// What other areas may use of the documents area: the plain amount texts of
// the documents' own screens.
export { formatAmount, formatEuro } from '../kit/formats';
