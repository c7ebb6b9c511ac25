// @vitest-environment node
import { DATE_FORM_MESSAGE, dateFieldText, readDateText, type DateReading } from './dateText';

const date = (iso: string): DateReading => ({ kind: 'date', iso });
const invalid = (message: string): DateReading => ({ kind: 'invalid', message });

describe('readDateText', () => {
  it.each<[string, DateReading]>([
    ['15/03/2026', date('2026-03-15')],
    ['5/3/2026', date('2026-03-05')],
    ['15-3-26', date('2026-03-15')],
    ['15.03.2026', date('2026-03-15')],
    ['15032026', date('2026-03-15')],
    ['150326', date('2026-03-15')],
    [' 01/01/2027 ', date('2027-01-01')],
    [' 15/03/2026', date('2026-03-15')],
    ['15/03/2026 ', date('2026-03-15')],
    ['\t15.03.2026', date('2026-03-15')],
    ['29/02/2024', date('2024-02-29')],
    ['31/12/1999', date('1999-12-31')],
    ['2026-03-15', date('2026-03-15')],
    ['', { kind: 'empty' }],
    ['   ', { kind: 'empty' }],
    ['31/02/2026', invalid('La fecha 31/02/2026 no existe')],
    ['29/02/2025', invalid('La fecha 29/02/2025 no existe')],
    ['15/13/2026', invalid('La fecha 15/13/2026 no existe')],
    ['0/3/2026', invalid('La fecha 00/03/2026 no existe')],
    ['2026-02-30', invalid('La fecha 30/02/2026 no existe')],
    ['15/03/0015', invalid('El año 0015 no es válido')],
    ['15/03', invalid(DATE_FORM_MESSAGE)],
    ['15/03/202', invalid(DATE_FORM_MESSAGE)],
    ['2026/03/15', invalid(DATE_FORM_MESSAGE)],
    ['15 de marzo', invalid(DATE_FORM_MESSAGE)],
    ['15/03/2026 10:30', invalid(DATE_FORM_MESSAGE)],
  ])('%j reads as %j', (text, reading) => {
    expect(readDateText(text)).toEqual(reading);
  });
});

describe('dateFieldText', () => {
  it.each<[unknown, string]>([
    ['2026-03-15', '15/03/2026'],
    ['2026-03-15T10:00:00.000Z', '15/03/2026'],
    ['', ''],
    [undefined, ''],
    [20260315, ''],
    ['mañana', 'mañana'],
  ])('shows %j as %j', (stored, shown) => {
    expect(dateFieldText(stored)).toBe(shown);
  });
});
