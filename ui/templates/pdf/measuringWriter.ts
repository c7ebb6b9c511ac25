// A writer that draws nothing and remembers the lowest point written to, so
// a block can be measured before it is drawn. Fonts and sizes go on to the
// real writer, whose text measurement it uses.
import { LINE_PITCH, PT_TO_MM } from './geometry';
import type { PdfWriter } from './writer';

export interface MeasuringWriter extends PdfWriter {
  lowest(): number;
}

export function measuringWriter(real: PdfWriter): MeasuringWriter {
  let size = 10;
  let lowest = -Infinity;
  const reach = (y: number) => {
    lowest = Math.max(lowest, y);
  };
  const ignore = () => {};
  return {
    setFont: (family, weight) => real.setFont(family, weight),
    setFontSize: (points) => {
      size = points;
      real.setFontSize(points);
    },
    setTextColor: ignore,
    setFillColor: ignore,
    setDrawColor: ignore,
    setLineWidth: ignore,
    text: (text, _x, y) => {
      const lines = Array.isArray(text) ? text.length : 1;
      reach(y + Math.max(0, lines - 1) * size * LINE_PITCH * PT_TO_MM);
    },
    splitText: (text, width) => real.splitText(text, width),
    line: (_x1, y1, _x2, y2) => reach(Math.max(y1, y2)),
    fillRect: (_x, y, _w, h) => reach(y + h),
    imageSize: (url) => real.imageSize(url),
    image: (_url, _x, y, _w, h) => reach(y + h),
    setOpacity: ignore,
    addPage: ignore,
    lowest: () => lowest,
  };
}
