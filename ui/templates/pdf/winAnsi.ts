// What jsPDF's standard fonts can print: they are written in WinAnsi
// encoding (Windows code page 1252), which holds Latin-1 and 27 more signs.

/** cp1252 codes 0x80-0x9f that differ from Latin-1 (the others are unused). */
export const CP1252_HIGH: Record<number, number> = {
  0x80: 0x20ac,
  0x82: 0x201a,
  0x83: 0x0192,
  0x84: 0x201e,
  0x85: 0x2026,
  0x86: 0x2020,
  0x87: 0x2021,
  0x88: 0x02c6,
  0x89: 0x2030,
  0x8a: 0x0160,
  0x8b: 0x2039,
  0x8c: 0x0152,
  0x8e: 0x017d,
  0x91: 0x2018,
  0x92: 0x2019,
  0x93: 0x201c,
  0x94: 0x201d,
  0x95: 0x2022,
  0x96: 0x2013,
  0x97: 0x2014,
  0x98: 0x02dc,
  0x99: 0x2122,
  0x9a: 0x0161,
  0x9b: 0x203a,
  0x9c: 0x0153,
  0x9e: 0x017e,
  0x9f: 0x0178,
};

const HIGH_SIGNS = new Set(Object.values(CP1252_HIGH));

function printable(code: number): boolean {
  // Control characters carry no letter for any font to print.
  if (code < 0x20 || (code >= 0x7f && code < 0xa0)) return true;
  return code <= 0xff || HIGH_SIGNS.has(code);
}

/** Whether every character of the text has a WinAnsi code. */
export function winAnsiPrints(text: string): boolean {
  for (let i = 0; i < text.length; i++) if (!printable(text.charCodeAt(i))) return false;
  return true;
}
