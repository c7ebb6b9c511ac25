// The date field's check is its reading: the form takes exactly the texts
// the field reads as a day (or an empty field), and a text it refuses says
// why under the field when a submit is held back, even while still typed in.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { DATE_FORM_MESSAGE, readDateText } from './dateText';
import { DateInput } from './DateInput';

function DateForm({ onSubmit }: { onSubmit: (date: string) => void }) {
  const [date, setDate] = useState('');
  return (
    <form
      onSubmit={(e) => {
        e.preventDefault();
        onSubmit(date);
      }}
    >
      <DateInput label="Fecha" value={date} onValue={setDate} />
      <button type="submit">Guardar</button>
    </form>
  );
}

function typed(text: string) {
  const onSubmit = vi.fn();
  render(<DateForm onSubmit={onSubmit} />);
  const field = screen.getByLabelText('Fecha') as HTMLInputElement;
  fireEvent.change(field, { target: { value: text } });
  return { field, onSubmit };
}

describe('DateInput', () => {
  it.each<[string, string | null]>([
    ['15/03/2026', '2026-03-15'],
    [' 15/03/2026', '2026-03-15'],
    ['15/03/2026 ', '2026-03-15'],
    ['\t15.03.2026', '2026-03-15'],
    ['  5-3-26  ', '2026-03-05'],
    ['15032026', '2026-03-15'],
    ['2026-03-15', '2026-03-15'],
    ['', ''],
    ['15/03', null],
    ['2026/03/15', null],
    ['31/02/2026', null],
    ['15/03/2026 10:30', null],
  ])('%j: the form takes it exactly when the field reads it (%j)', (text, day) => {
    const { field, onSubmit } = typed(text);
    expect(field.checkValidity()).toBe(day !== null);
    expect(readDateText(text).kind !== 'invalid').toBe(day !== null);
    fireEvent.submit(field.form!);
    if (day !== null) expect(onSubmit).toHaveBeenCalledWith(day);
  });

  it.each([
    ['15/03', DATE_FORM_MESSAGE],
    ['31/02/2026', 'La fecha 31/02/2026 no existe'],
  ])(
    'a refused %j shows its message when the submit is held back, before the field is left',
    (text, message) => {
      const { field } = typed(text);
      // The message waits while the text is being typed...
      expect(screen.queryByText(message)).toBeNull();
      // ...and shows once the form's check stops a submit (Enter in the field).
      let valid = true;
      act(() => {
        valid = field.form!.checkValidity();
      });
      expect(valid).toBe(false);
      expect(screen.getByText(message)).toBeTruthy();
    },
  );
});
