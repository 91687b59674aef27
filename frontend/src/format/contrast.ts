// How well a colour reads on a background (the contrast ratio of the accessibility guidelines), and the nearest
// tint (lighter) or shade (darker) of a colour's own hue that reads well enough on every background it stands on.
import { colord, extend, type Colord } from 'colord';
import a11yPlugin from 'colord/plugins/a11y';
import mixPlugin from 'colord/plugins/mix';

extend([a11yPlugin, mixPlugin]);

// The night theme's page and card backgrounds, as themes.css gives them.
export const NIGHT_PAGE = '#0F1117';
export const NIGHT_CARD = '#161B27';
// The spring theme's page and card backgrounds.
export const SPRING_PAGE = '#F7F9F4';
export const SPRING_CARD = '#FFFFFF';

// Text needs 4.5:1; lines and marks 3:1.
export const TEXT_CONTRAST = 4.5;
export const LINE_CONTRAST = 3;

// Rounded down to two decimals, so that a colour never passes by rounding.
export function contrastRatio(color: string, background: string): number {
  return colord(color).contrast(background);
}

const reads = (color: Colord, backgrounds: readonly string[], ratio: number) => backgrounds.every((bg) => color.contrast(bg) >= ratio);

// The colour itself when it reads on all the backgrounds, else the least mix with white (with black for a light
// background) that does, in Lab, which keeps the hue; white (black) when nothing nearer reads. A text that is no
// colour comes back as it was.
export function readableTint(color: string, backgrounds: readonly string[], ratio: number, toward: '#FFFFFF' | '#000000' = '#FFFFFF'): string {
  const base = colord(color);
  if (!base.isValid() || reads(base, backgrounds, ratio)) return color;
  for (let percent = 1; percent < 100; percent++) {
    // Judged as the hex it is drawn in: the unrounded mix may read where its rounding does not.
    const tint = colord(base.mix(toward, percent / 100).toHex());
    if (reads(tint, backgrounds, ratio)) return tint.toHex().toUpperCase();
  }
  return toward;
}

const nightTints = new Map<string, string>();
const springShades = new Map<string, string>();

const remembered = (drawn: Map<string, string>, color: string, draw: () => string) => {
  let tint = drawn.get(color);
  if (tint === undefined) {
    tint = draw();
    drawn.set(color, tint);
  }
  return tint;
};

// A colour as the night theme draws it as text, a line or a mark, on its page or on a card.
export const nightTint = (color: string): string =>
  remembered(nightTints, color, () => readableTint(color, [NIGHT_PAGE, NIGHT_CARD], TEXT_CONTRAST));

// The same in the spring theme: a darker shade of its hue where the colour is too light for the page or a card.
export const springShade = (color: string): string =>
  remembered(springShades, color, () => readableTint(color, [SPRING_PAGE, SPRING_CARD], TEXT_CONTRAST, '#000000'));
