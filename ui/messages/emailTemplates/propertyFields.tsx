// The number and colour fields of the block properties panel.
import { useState } from 'react';
import { leadingInteger } from './editorModel';

/** A number of pixels; an emptied field stores 0. */
export function NumberField({
  label,
  value,
  onChange,
}: {
  label: string;
  value: number;
  onChange: (value: number) => void;
}) {
  // The text being typed, kept until the field is left: an emptied field stays
  // empty (and stores 0) instead of showing the default the next digits would join.
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <label className="msg-prop">
      <span className="msg-prop__label">{label}</span>
      <span className="msg-prop__number">
        <input
          type="number"
          value={typed ?? value}
          onChange={(e) => {
            setTyped(e.target.value);
            onChange(leadingInteger(e.target.value));
          }}
          onBlur={() => setTyped(null)}
        />
        <span>px</span>
      </span>
    </label>
  );
}

/** A colour picker with the stored value (or what stands for it) written beside it. */
export function ColourField({
  label,
  value,
  shown,
  onChange,
}: {
  label: string;
  value: string;
  shown: string;
  onChange: (value: string) => void;
}) {
  return (
    <label className="msg-prop">
      <span className="msg-prop__label">{label}</span>
      <span className="msg-prop__colour">
        <input type="color" value={value.toLowerCase()} onChange={(e) => onChange(e.target.value)} />
        <code>{shown}</code>
      </span>
    </label>
  );
}
