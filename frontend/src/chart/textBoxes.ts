// The boxes of a chart's texts, estimated before they are drawn, and the rule that decides which texts are drawn:
// a text whose box would leave its bounds or overlap a text already placed is not drawn. Units are the chart's
// viewBox units; y grows downward.

export interface Box {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

export type TextAnchor = 'start' | 'middle' | 'end';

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

// Each face's ascent and descent in ems, as the browser sizes a text's box from its baseline, a little over the
// faces' own so that a fallback face fits too.
const ascent: Record<TextFace, number> = { text: 1.0, mono: 1.04 };
const descent: Record<TextFace, number> = { text: 0.3, mono: 0.29 };

export interface TextSpot {
  readonly x: number;
  // The baseline.
  readonly y: number;
  readonly anchor: TextAnchor;
}

export function textBox(text: string, fontSize: number, face: TextFace, spot: TextSpot): Box {
  const width = textWidth(text, fontSize, face);
  const left = spot.anchor === 'start' ? spot.x : spot.anchor === 'end' ? spot.x - width : spot.x - width / 2;
  return { left, right: left + width, top: spot.y - ascent[face] * fontSize, bottom: spot.y + descent[face] * fontSize };
}

// Side by side, two texts keep this much between them, so that they never read as one.
const sideGap = 2;

export function overlaps(a: Box, b: Box): boolean {
  return a.left < b.right + sideGap && b.left < a.right + sideGap && a.top < b.bottom && b.top < a.bottom;
}

const inside = (box: Box, bounds: Box): boolean =>
  box.left >= bounds.left && box.right <= bounds.right && box.top >= bounds.top && box.bottom <= bounds.bottom;

export interface Placement {
  // For each candidate, the index of the spot it is drawn at, or null when it is not drawn.
  readonly chosen: readonly (number | null)[];
  // The boxes taken so far, the given ones first.
  readonly taken: readonly Box[];
}

// Which texts are drawn, and where. Each candidate lists the boxes of its possible spots in the order they are
// preferred; in the order given, each takes its first spot that lies inside the bounds and clear of every box
// taken, or is not drawn. Earlier candidates win, so callers pass the texts that matter most first.
export function placeTexts(candidates: readonly (readonly Box[])[], bounds: Box, taken: readonly Box[] = []): Placement {
  const boxes = [...taken];
  const chosen = candidates.map((spots) => {
    const at = spots.findIndex((box) => inside(box, bounds) && !boxes.some((other) => overlaps(box, other)));
    if (at < 0) return null;
    boxes.push(spots[at]);
    return at;
  });
  return { chosen, taken: boxes };
}
