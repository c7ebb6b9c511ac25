// The schedule sentence, read in the user's local time (Madrid here).
process.env.TZ = 'Europe/Madrid';

import { scheduleSentence } from './schedule';

const utc = (iso: string) => Date.parse(iso);

describe('scheduleSentence', () => {
  it.each([
    ['monthly', '2026-03-15T00:00:00Z', 'Generación mensual, el día 15 de cada mes.'],
    ['monthly', '2026-01-31T00:00:00Z', 'Generación mensual, el día 31 de cada mes.'],
    ['monthly', '2028-02-29T00:00:00Z', 'Generación mensual, el día 29 de cada mes.'],
    ['weekly', '2026-03-16T00:00:00Z', 'Generación semanal, cada lunes.'],
    ['weekly', '2026-03-21T00:00:00Z', 'Generación semanal, cada sábado.'],
    ['weekly', '2026-03-22T00:00:00Z', 'Generación semanal, cada domingo.'],
    ['quarterly', '2026-06-30T00:00:00Z', 'Generación trimestral (día 30).'],
    ['annual', '2026-03-15T00:00:00Z', 'Generación anual (el 15 de marzo).'],
    ['annual', '2028-02-29T00:00:00Z', 'Generación anual (el 29 de febrero).'],
    ['annual', '2026-12-31T00:00:00Z', 'Generación anual (el 31 de diciembre).'],
  ])('%s on %s reads "%s"', (frequency, instant, sentence) => {
    expect(scheduleSentence(frequency, utc(instant))).toBe(sentence);
  });

  it.each([
    // Late on the 31st in UTC is already the 1st in Madrid.
    ['monthly', '2026-03-31T22:30:00Z', 'Generación mensual, el día 1 de cada mes.'],
    ['weekly', '2026-03-15T23:30:00Z', 'Generación semanal, cada lunes.'],
    ['annual', '2027-12-31T23:30:00Z', 'Generación anual (el 1 de enero).'],
  ])('reads the day of %s at %s in local time', (frequency, instant, sentence) => {
    expect(scheduleSentence(frequency, utc(instant))).toBe(sentence);
  });

  it.each([
    ['no next run', 'monthly', undefined],
    ['an emptied date', 'monthly', Number.NaN],
    ['an unknown frequency', 'daily', utc('2026-03-15T00:00:00Z')],
  ])('gives no sentence for %s', (_, frequency, nextRun) => {
    expect(scheduleSentence(frequency, nextRun)).toBeNull();
  });
});
