// How well a colour reads on a background (the contrast ratio of the accessibility guidelines), and the lightest
// tint of a colour's own hue that reads well enough on every background it stands on.
import { colord, extend, type Colord } from 'colord';
import a11yPlugin from 'colord/plugins/a11y';
import mixPlugin from 'colord/plugins/mix';

extend([a11yPlugin, mixPlugin]);

// The night theme's page and card backgrounds, as themes.css gives them.
export const NIGHT_PAGE = '#0F1117';
export const NIGHT_CARD = '#161B27';

// Text needs 4.5:1; lines and marks 3:1.
export const TEXT_CONTRAST = 4.5;
export const LINE_CONTRAST = 3;

// Rounded down to two decimals, so that a colour never passes by rounding.
export function contrastRatio(color: string, background: string): number {
  return colord(color).contrast(background);
}

const reads = (color: Colord, backgrounds: readonly string[], ratio: number) => backgrounds.every((bg) => color.contrast(bg) >= ratio);

// The colour itself when it reads on all the backgrounds, else the least mix with white that does (in Lab, which
// keeps the hue); white when nothing lighter reads. A text that is no colour comes back as it was.
export function readableTint(color: string, backgrounds: readonly string[], ratio: number): string {
  const base = colord(color);
  if (!base.isValid() || reads(base, backgrounds, ratio)) return color;
  for (let percent = 1; percent < 100; percent++) {
    const tint = base.mix('#FFFFFF', percent / 100);
    if (reads(tint, backgrounds, ratio)) return tint.toHex().toUpperCase();
  }
  return '#FFFFFF';
}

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
