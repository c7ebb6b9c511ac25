// The sentence under the next-run date that says when a model generates.
// The day is read in local time, as the user reads the calendar.
import { dayAndMonthName, weekdayName } from '../../kit';
import type { Frequency } from './model';

/** The sentence for a frequency and a next run; none without a next run (or for an unknown frequency). */
export function scheduleSentence(frequency: Frequency | string, nextRun: number | undefined): string | null {
  if (nextRun === undefined || !Number.isFinite(nextRun)) return null;
  const date = new Date(nextRun);
  const day = date.getDate();
  switch (frequency) {
    case 'monthly':
      return `Generación mensual, el día ${day} de cada mes.`;
    case 'weekly':
      return `Generación semanal, cada ${weekdayName(date)}.`;
    case 'quarterly':
      return `Generación trimestral (día ${day}).`;
    case 'annual':
      return `Generación anual (el ${dayAndMonthName(date)}).`;
    default:
      return null;
  }
}
