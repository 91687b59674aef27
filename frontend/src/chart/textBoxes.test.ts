import { describe, expect, it } from 'vitest';
import { textWidth, type TextFace } from './textBoxes';

describe('textWidth', () => {
  // Widths in ems as the browser drew them in the page's faces: Sora, its bold, the sans-serif fallback of the
  // Compare Plans milestones and IBM Plex Mono; each the widest of the faces that draw that kind of text.
  it.each<[string, string, TextFace, number]>([
    ['lower case in bold', 'abcdefghijklmnopqrstuvwxyz', 'text', 15.361],
    ['upper case in bold', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'text', 18.843],
    ['digits in sans-serif', '0123456789', 'text', 6.362],
    ['a cut milestone label in sans-serif', 'Dana finishes the night…', 'text', 12.629],
    ['"Paid off" in bold', 'Paid off', 'text', 3.89],
    ['the widest letters', 'WWWW', 'text', 4.26],
    ['an emoji', '🌼', 'text', 1.25],
    ['an axis text', '-$848,320.33', 'mono', 7.2],
  ])('%s: never narrower than drawn, and not much wider', (_name, text, face, drawn) => {
    const estimate = textWidth(text, 1, face);
    expect(estimate).toBeGreaterThanOrEqual(drawn);
    expect(estimate).toBeLessThan(drawn * 1.3);
  });

  it('counts a joiner and a variation selector as nothing', () => {
    expect(textWidth('✈️', 8)).toBe(10);
    expect(textWidth('👩‍🎓', 8)).toBe(20);
  });
});
