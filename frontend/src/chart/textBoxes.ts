// The widths of a chart's texts, estimated before they are drawn, in the chart's viewBox units.

// The page's text face or the monospace face of the axes.
export type TextFace = 'text' | 'mono';

// Widths in ems of the page's text face, each class the widest of its characters in the text face, its bold and
// the plain sans-serif fallback; any other character counts as 0.8.
const widthClasses: readonly [string, number][] = [
  [" '’l,.·iIj:;", 0.36],
  ['|f/\\()[]!rt"', 0.45],
  ['`-–zsvxycakeuhn', 0.67],
  ['G#+<=>^~OQNw%Mm—…', 1.0],
  ['W@', 1.15],
];
const classWidth = new Map<string, number>(widthClasses.flatMap(([chars, em]) => Array.from(chars, (ch): [string, number] => [ch, em])));

const pictograph = /\p{Extended_Pictographic}/u;
// Joiners and variation selectors take no width. Written as alternatives: inside a character class a variation
// selector reads as joined to the character before it.
const zeroWidth = /\u200d|\ufe0e|\ufe0f/u;
// Wide scripts: a letter of them takes a full em.
const fullWidthFrom = 0x1100;

// IBM Plex Mono's advance, with room for a fallback face.
const monoEm = 0.61;

function charWidth(ch: string, face: TextFace): number {
  if (zeroWidth.test(ch)) return 0;
  if (pictograph.test(ch)) return 1.25;
  if (face === 'mono') return monoEm;
  return classWidth.get(ch) ?? (ch.codePointAt(0)! >= fullWidthFrom ? 1 : 0.8);
}

// A text's width, estimated on the generous side so that texts judged apart are apart when drawn.
export function textWidth(text: string, fontSize: number, face: TextFace = 'text'): number {
  let em = 0;
  for (const ch of text) em += charWidth(ch, face);
  return em * fontSize;
}
