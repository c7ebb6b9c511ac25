// An amount or quantity field that takes a Spanish decimal comma and a point
// alike ("7,50", "7.50"). A number input cannot: the web view empties it on a
// comma, and Chromium drops the comma (1,5 → 15). While the user types, the
// field keeps the text as typed; a text that is no number is marked and
// reported, never passed on as 0.
import { useState, type InputHTMLAttributes } from 'react';
import { cx } from './classNames';
import { amountOf, readDecimal } from './decimal';
import './DecimalInput.css';

export interface DecimalInputProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'onChange' | 'type'
> {
  /** The stored value; a numeric text counts as the number it reads as. */
  value: unknown;
  /** A readable text gives its number; an emptied field gives NaN (the caller's blank). */
  onValue: (value: number) => void;
  /** Told whether the text can be read, each time it changes. */
  onValidity?: (readable: boolean) => void;
}

const shown = (value: unknown) => {
  const n = amountOf(value);
  return n === null ? '' : String(n);
};

export function DecimalInput({ value, onValue, onValidity, className, onBlur, ...rest }: DecimalInputProps) {
  // The text being typed; null while the field shows the stored value.
  const [typed, setTyped] = useState<string | null>(null);
  const text = typed ?? shown(value);
  const unreadable = text.trim() !== '' && readDecimal(text) === null;

  return (
    <input
      {...rest}
      type="text"
      inputMode="decimal"
      autoComplete="off"
      className={cx(className, unreadable && 'kit-decimal--invalid')}
      aria-invalid={unreadable || undefined}
      title={unreadable ? 'Número no válido' : rest.title}
      value={text}
      onChange={(e) => {
        const next = e.target.value;
        setTyped(next);
        if (next.trim() === '') {
          onValidity?.(true);
          onValue(Number.NaN);
          return;
        }
        const n = readDecimal(next);
        onValidity?.(n !== null);
        if (n !== null) onValue(n);
      }}
      onBlur={(e) => {
        // A readable text is shown as the stored number from now on; an unreadable one stays to be mended.
        if (!unreadable) setTyped(null);
        onBlur?.(e);
      }}
    />
  );
}
