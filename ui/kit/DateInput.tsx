// A date field typed day first, as in Spain ("15/03/2026"). The web views'
// own date inputs cannot be typed into reliably: WebKitGTK ignores the keys
// or fills the wrong segments. The record keeps its YYYY-MM-DD text; a text
// that names no day is reported under the field and fails the browser's
// form check, never passed on. The check is the reading itself (the field's
// custom validity), so the form takes exactly the texts the field reads.
import { useEffect, useLayoutEffect, useRef, useState, type InputHTMLAttributes } from 'react';
import { cx } from './classNames';
import { DATE_PLACEHOLDER, dateFieldText, readDateText } from './dateText';
import { Field } from './Field';

export interface DateInputProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'onChange' | 'type' | 'pattern'
> {
  label?: string;
  /** The stored date: YYYY-MM-DD, or empty. */
  value: unknown;
  /** A day typed gives its YYYY-MM-DD text; an emptied field gives "". */
  onValue: (iso: string) => void;
  /** Told whether the text typed names a day (an empty field does), each time that changes. */
  onValidity?: (readable: boolean) => void;
}

export function DateInput({
  label,
  value,
  onValue,
  onValidity,
  className,
  id,
  onBlur,
  onInvalid,
  ...rest
}: DateInputProps) {
  const input = useRef<HTMLInputElement>(null);
  // The text being typed and the stored value it stands for; a value changed elsewhere drops it.
  const [draft, setDraft] = useState<{ text: string; over: unknown } | null>(null);
  // Typing since the field was last left: the message waits until the text is finished.
  const [typingNow, setTypingNow] = useState(false);
  const typing = draft !== null && Object.is(draft.over, value);
  const text = typing ? draft.text : dateFieldText(value);
  const reading = readDateText(text);
  const problem = reading.kind === 'invalid' ? reading.message : null;
  // Only what the user typed holds a save back: a stored odd value is shown and marked, not a trap.
  const typedProblem = typing ? problem : null;
  const validity = useRef(onValidity);

  useLayoutEffect(() => {
    validity.current = onValidity;
    input.current?.setCustomValidity(problem ?? '');
  });
  useEffect(() => validity.current?.(typedProblem === null), [typedProblem]);
  // A field that goes away holds nothing back any more.
  useEffect(() => () => validity.current?.(true), []);
  // A stored day written another way (a time after it) is kept as the day the field shows.
  useEffect(() => {
    if (!typing && reading.kind === 'date' && reading.iso !== value) onValue(reading.iso);
  }, [value]); // only a new stored value is looked at

  const shownProblem = typingNow ? null : problem;
  return (
    <Field label={label} error={shownProblem ?? undefined} id={id}>
      {(fieldId) => (
        <input
          placeholder={DATE_PLACEHOLDER}
          {...rest}
          ref={input}
          id={fieldId}
          type="text"
          inputMode="numeric"
          autoComplete="off"
          title={problem ?? rest.title}
          aria-invalid={problem !== null || undefined}
          className={cx('kit-field__control', shownProblem && 'kit-field__control--error', className)}
          value={text}
          onChange={(e) => {
            const next = readDateText(e.target.value);
            const day = next.kind === 'date' ? next.iso : next.kind === 'empty' ? '' : null;
            setDraft({ text: e.target.value, over: day ?? value });
            setTypingNow(true);
            if (day !== null && day !== value) onValue(day);
          }}
          onInvalid={(e) => {
            // A submit the text holds back says why, also while the field is still being typed in.
            setTypingNow(false);
            onInvalid?.(e);
          }}
          onBlur={(e) => {
            setTypingNow(false);
            // A day typed is shown in full from now on; a text that names none stays to be mended.
            if (problem === null) setDraft(null);
            onBlur?.(e);
          }}
        />
      )}
    </Field>
  );
}
