import { colord, extend } from 'colord';
import labPlugin from 'colord/plugins/lab';
import { describe, expect, it } from 'vitest';
import { NIGHT_CARD, SPRING_CARD, SPRING_PAGE, SPRING_RAISED, contrastRatio, springShade } from './contrast';
import { SERIES_PALETTE } from './labels';

extend([labPlugin]);

const hueOf = (color: string) => {
  const { a, b } = colord(color).toLab();
  return (Math.atan2(b, a) * 180) / Math.PI;
};
const springBackgrounds = [SPRING_PAGE, SPRING_CARD, SPRING_RAISED];

describe('contrast', () => {
  it.each([
    { name: 'an opaque colour', color: '#FFFFFF', background: '#000000', want: 21 },
    { name: 'a translucent white over a dark card', color: 'rgba(255,255,255,0.4)', background: NIGHT_CARD, want: 3.79 },
    { name: 'a translucent colour over its own colour', color: 'rgba(0,0,0,0.5)', background: '#000000', want: 1 },
  ])('judges $name as drawn', ({ color, background, want }) => {
    expect(contrastRatio(color, background)).toBe(want);
  });

  it.each(SERIES_PALETTE.map((color) => ({ color, shade: springShade(color) })))(
    '$color is drawn in spring as $shade: 4.5:1 on the page, a card and a raised background, its own hue, no lighter',
    ({ color, shade }) => {
      for (const background of springBackgrounds) expect(contrastRatio(shade, background)).toBeGreaterThanOrEqual(4.5);
      expect(Math.abs(hueOf(shade) - hueOf(color))).toBeLessThan(3);
      expect(colord(shade).toLab().l).toBeLessThanOrEqual(colord(color).toLab().l);
    },
  );

  it('shades only as far as it must: a step less dark would not read on the raised background', () => {
    for (const color of ['#A78BFA', '#F59E0B', '#34D399']) {
      const shade = springShade(color);
      expect(shade).not.toBe(color);
      const lighter = colord(shade).mix(color, 0.05).toHex();
      expect(Math.min(...springBackgrounds.map((bg) => contrastRatio(lighter, bg)))).toBeLessThan(4.5);
    }
  });

  it('keeps a colour that already reads, and a text that is no colour', () => {
    expect(springShade('#2C3320')).toBe('#2C3320');
    expect(springShade('tomato-ish')).toBe('tomato-ish');
  });
});
