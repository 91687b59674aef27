// How well a colour reads on a background (the contrast ratio of the accessibility guidelines), and the nearest
// colour of a colour's own hue that reads well enough on every background it stands on: a lighter tint for the
// night theme, a darker shade for the spring theme.
import { colord, extend, type Colord } from 'colord';
import a11yPlugin from 'colord/plugins/a11y';
import mixPlugin from 'colord/plugins/mix';

extend([a11yPlugin, mixPlugin]);

// The night theme's page and card backgrounds, as themes.css gives them.
export const NIGHT_PAGE = '#0F1117';
export const NIGHT_CARD = '#161B27';

// The spring theme's page, card and raised backgrounds (a chosen pill, a hovered row), as themes.css gives them.
export const SPRING_PAGE = '#F7F9F4';
export const SPRING_CARD = '#FFFFFF';
export const SPRING_RAISED = '#EEF3E8';

// Text needs 4.5:1; lines and marks 3:1.
export const TEXT_CONTRAST = 4.5;
export const LINE_CONTRAST = 3;

// Rounded down to two decimals, so that a colour never passes by rounding.
// A translucent colour is judged as drawn: laid over the background.
export function contrastRatio(color: string, background: string): number {
  return seenOn(colord(color), colord(background)).contrast(background);
}

function seenOn(color: Colord, background: Colord): Colord {
  const a = color.alpha();
  if (a >= 1) return color;
  const fg = color.toRgb();
  const bg = background.toRgb();
  const over = (f: number, b: number) => f * a + b * (1 - a);
  return colord({ r: over(fg.r, bg.r), g: over(fg.g, bg.g), b: over(fg.b, bg.b) });
}

const reads = (color: Colord, backgrounds: readonly string[], ratio: number) => backgrounds.every((bg) => color.contrast(bg) >= ratio);

// The colour itself when it reads on all the backgrounds, else the least mix with `end` that does (in Lab, which
// keeps the hue); `end` when nothing nearer reads. A text that is no colour comes back as it was.
function nearestReadable(color: string, backgrounds: readonly string[], ratio: number, end: string): string {
  const base = colord(color);
  if (!base.isValid() || reads(base, backgrounds, ratio)) return color;
  for (let percent = 1; percent < 100; percent++) {
    // Judged as the hex it is drawn in: the unrounded mix may read where its rounding does not.
    const mixed = colord(base.mix(end, percent / 100).toHex());
    if (reads(mixed, backgrounds, ratio)) return mixed.toHex().toUpperCase();
  }
  return end;
}

// The lightest tint that reads on dark backgrounds.
export const readableTint = (color: string, backgrounds: readonly string[], ratio: number): string => nearestReadable(color, backgrounds, ratio, '#FFFFFF');

// The darkest shade needed to read on light backgrounds, and no darker.
export const readableShade = (color: string, backgrounds: readonly string[], ratio: number): string => nearestReadable(color, backgrounds, ratio, '#000000');

const nightTints = new Map<string, string>();

// A colour as the night theme draws it as text, a line or a mark, on its page or on a card.
export function nightTint(color: string): string {
  let tint = nightTints.get(color);
  if (tint === undefined) {
    tint = readableTint(color, [NIGHT_PAGE, NIGHT_CARD], TEXT_CONTRAST);
    nightTints.set(color, tint);
  }
  return tint;
}

const springShades = new Map<string, string>();

// A colour as the spring theme draws it as text, on its page, a card or a raised background.
export function springShade(color: string): string {
  let shade = springShades.get(color);
  if (shade === undefined) {
    shade = readableShade(color, [SPRING_PAGE, SPRING_CARD, SPRING_RAISED], TEXT_CONTRAST);
    springShades.set(color, shade);
  }
  return shade;
}
