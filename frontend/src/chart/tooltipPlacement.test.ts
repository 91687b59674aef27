import { describe, expect, it } from 'vitest';
import { besideStart, centredStart, clampInto, tooltipGrid } from './tooltipPlacement';

const card = { start: 100, end: 700 };

describe('clampInto', () => {
  it.each([
    ['inside: where preferred', 200, 100, 200],
    ['past the end: moved in', 650, 100, 600],
    ['before the start: moved in', 50, 100, 100],
    ['larger than the room: at its start', 300, 800, 100],
  ])('%s', (_name, preferred, size, want) => {
    expect(clampInto(preferred, size, card)).toBe(want);
  });
});

describe('centredStart', () => {
  it.each([
    ['in the middle: centred on the pointer', 400, 200, 300],
    ["near the right edge: to the pointer's left", 650, 200, 438],
    ["near the left edge: to the pointer's right", 150, 200, 162],
    ["wider than the card: at the card's start", 400, 700, 100],
  ])('%s', (_name, pointer, width, want) => {
    const start = centredStart(pointer, width, card);
    expect(start).toBe(want);
    if (width <= 600) {
      expect(start).toBeGreaterThanOrEqual(card.start);
      expect(start + width).toBeLessThanOrEqual(card.end);
    }
  });
});

describe('besideStart', () => {
  it.each([
    ['to the right', 300, true, 312],
    ['to the left', 300, false, 88],
    ['to the right, kept inside', 600, true, 500],
  ])('%s', (_name, pointer, toRight, want) => {
    expect(besideStart(pointer, 200, toRight, { start: 0, end: 700 })).toBe(want);
  });
});

describe('tooltipGrid', () => {
  it.each([
    ['few lines: one column', 5, 30, 3, { columns: 1, rows: 5, shown: 5, rest: 0 }],
    ['more than a column holds: evenly over two', 31, 20, 3, { columns: 2, rows: 16, shown: 31, rest: 0 }],
    ['more than every column holds: the last place counts the rest', 100, 20, 2, { columns: 2, rows: 20, shown: 39, rest: 61 }],
    ['room for less than a line: still one line', 3, 0.4, 0, { columns: 1, rows: 1, shown: 0, rest: 3 }],
  ])('%s', (_name, lines, rowsFit, columnsFit, want) => {
    expect(tooltipGrid(lines, rowsFit, columnsFit)).toEqual(want);
  });
});
