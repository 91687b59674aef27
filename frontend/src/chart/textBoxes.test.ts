import { describe, expect, it } from 'vitest';
import { overlaps, placeTexts, textBox, textWidth, type Box, type TextFace } from './textBoxes';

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

  it('boxes a text from its anchor and its baseline', () => {
    const width = textWidth('Move', 10);
    expect(textBox('Move', 10, 'text', { x: 100, y: 50, anchor: 'start' })).toEqual({ left: 100, right: 100 + width, top: 40, bottom: 53 });
    expect(textBox('Move', 10, 'text', { x: 100, y: 50, anchor: 'end' }).right).toBe(100);
    expect(textBox('Move', 10, 'text', { x: 100, y: 50, anchor: 'middle' }).left).toBe(100 - width / 2);
  });
});

const box = (left: number, right: number, top = 0, bottom = 10): Box => ({ left, right, top, bottom });
const bounds = box(0, 100, -100, 100);

describe('overlaps', () => {
  it.each([
    ['apart', box(0, 10), box(20, 30), false],
    ['closer than the gap between two texts', box(0, 10), box(11, 20), true],
    ['crossing', box(0, 10), box(5, 15), true],
    ['one above the other', box(0, 10, 0, 10), box(0, 10, 10, 20), false],
  ])('%s', (_name, a, b, want) => {
    expect(overlaps(a, b)).toBe(want);
    expect(overlaps(b, a)).toBe(want);
  });
});

describe('placeTexts', () => {
  it.each<[string, Box[][], Box[], (number | null)[]]>([
    ['the first of two that overlap wins', [[box(0, 20)], [box(10, 30)]], [], [0, null]],
    ['a later spot when the first is taken', [[box(0, 20)], [box(10, 30), box(10, 30, 20, 30)]], [], [0, 1]],
    ['not drawn outside the bounds', [[box(90, 110)], [box(-5, 5)]], [], [null, null]],
    ['boxes already taken come first', [[box(0, 20)], [box(50, 60)]], [box(15, 25)], [null, 0]],
    ['a dropped text takes no room', [[box(0, 20)], [box(10, 30)], [box(25, 40)]], [], [0, null, 0]],
  ])('%s', (_name, candidates, taken, want) => {
    const placed = placeTexts(candidates, bounds, taken);
    expect(placed.chosen).toEqual(want);
    expect(placed.taken).toHaveLength(taken.length + want.filter((w) => w !== null).length);
  });
});
