// "Estilos Globales": font, base size, the two colours and the background image.
import { useId } from 'react';
import { Trash2 } from 'lucide-react';
import { DecimalInput, IconButton, Select, showToast } from '../../kit';
import { parseHexColor, toHexColor } from '../colors';
import { readBackgroundImage } from './backgroundImage';
import { EditorCard } from './EditorCard';
import type { EditorConfig } from './editorTemplate';

type Design = EditorConfig['design'];

const FONTS = [
  { value: 'helvetica', label: 'Helvetica' },
  { value: 'times', label: 'Times' },
  { value: 'courier', label: 'Courier' },
];

const MODES = [
  { value: 'cover', label: 'Cubrir' },
  { value: 'contain', label: 'Ajustar' },
  { value: 'stretch', label: 'Estirar' },
  { value: 'custom', label: 'A medida' },
];

/** The colour picker's value: the stored colour, black when it is malformed. */
const pickerColour = (value: unknown) => toHexColor(parseHexColor(value) ?? { r: 0, g: 0, b: 0 });

const finiteOr = (value: unknown, fallback: number) =>
  typeof value === 'number' && Number.isFinite(value) ? value : fallback;

function ColourPicker({
  title,
  value,
  onChange,
}: {
  title: string;
  value: unknown;
  onChange: (v: string) => void;
}) {
  return (
    <label className="tpl-ed__colour">
      <input
        type="color"
        title={title}
        aria-label={title}
        value={pickerColour(value)}
        onChange={(e) => onChange(e.target.value)}
      />
      <span>{title}</span>
    </label>
  );
}

function Slider({
  label,
  shown,
  min,
  max,
  step,
  value,
  onValue,
}: {
  label: string;
  shown?: string;
  min: number;
  max: number;
  step: number;
  value: number;
  onValue: (value: number) => void;
}) {
  return (
    <label className="tpl-ed__slider">
      {label}
      <input
        type="range"
        min={min}
        max={max}
        step={step}
        value={value}
        onChange={(e) => onValue(Number(e.target.value))}
      />
      {shown && <span>{shown}</span>}
    </label>
  );
}

export function StylesCard({
  design,
  onDesign,
  onBackground,
}: {
  design: Design;
  onDesign: (changes: Partial<Design>) => void;
  onBackground: (changes: Partial<Design['background']>) => void;
}) {
  const sizeId = useId();
  const fileId = useId();
  const background = design.background;
  const image =
    typeof background.image === 'string' && background.image !== '' ? background.image : undefined;
  const mode = typeof background.mode === 'string' && background.mode ? background.mode : 'cover';
  const opacity = finiteOr(background.opacity, 0.1);
  const scale = finiteOr(background.scale, 100);

  async function chooseImage(file: File | undefined) {
    if (!file) return;
    const read = await readBackgroundImage(file);
    if (read.ok) onBackground({ image: read.dataUrl });
    else showToast(read.error, 'error');
  }

  return (
    <EditorCard title="Estilos Globales">
      <div className="tpl-ed__row">
        <Select
          label="Fuente"
          options={FONTS}
          value={typeof design.font === 'string' ? design.font : 'helvetica'}
          onChange={(e) => onDesign({ font: e.target.value })}
        />
        <div className="kit-field">
          <label className="kit-field__label" htmlFor={sizeId}>
            Tamaño Base
          </label>
          <DecimalInput
            id={sizeId}
            className="kit-field__control"
            value={finiteOr(design.fontSizeBase, 10)}
            onValue={(n) => onDesign({ fontSizeBase: Number.isFinite(n) ? Math.trunc(n) : undefined })}
          />
        </div>
      </div>
      <div className="tpl-ed__row">
        <ColourPicker
          title="Color Principal"
          value={design.primaryColor}
          onChange={(v) => onDesign({ primaryColor: v })}
        />
        <ColourPicker
          title="Color Secundario"
          value={design.secondaryColor}
          onChange={(v) => onDesign({ secondaryColor: v })}
        />
      </div>
      <div className="kit-field">
        <label className="kit-field__label" htmlFor={fileId}>
          Imagen Fondo
        </label>
        <input
          id={fileId}
          type="file"
          accept="image/*"
          className="tpl-ed__file"
          onChange={(e) => {
            void chooseImage(e.target.files?.[0]);
            e.target.value = '';
          }}
        />
      </div>
      {image && (
        <div className="tpl-ed__background">
          <div className="tpl-ed__row">
            <Select
              aria-label="Ajuste del fondo"
              options={MODES}
              value={MODES.some((m) => m.value === mode) ? mode : 'stretch'}
              onChange={(e) => onBackground({ mode: e.target.value })}
            />
            <IconButton tone="red" label="Quitar imagen" onClick={() => onBackground({ image: undefined })}>
              <Trash2 size={14} aria-hidden="true" />
            </IconButton>
          </div>
          <Slider
            label={`Opacidad (${opacity})`}
            min={0}
            max={1}
            step={0.1}
            value={opacity}
            onValue={(v) => onBackground({ opacity: v })}
          />
          {mode === 'custom' && (
            <Slider
              label="Tamaño fondo (%)"
              shown={`${scale}%`}
              min={10}
              max={200}
              step={5}
              value={scale}
              onValue={(v) => onBackground({ scale: v })}
            />
          )}
        </div>
      )}
    </EditorCard>
  );
}
