import { describe, expect, it } from 'vitest';
import { canPanLater, largestOffset, panOffset, panStep, rangeLabel, type PanHold } from './rangeWindow';

describe('panStep', () => {
  it.each([[12, 1], [24, 1], [60, 12], [120, 12], [null, 12]])('range %s', (range, want) => {
    expect(panStep(range)).toBe(want);
  });
});

describe('largestOffset', () => {
  it.each([
    ['count − range', 240, 60, 180],
    ['fewer months than the range', 40, 60, 0],
    ['All', 240, null, 0],
  ])('%s', (_name, count, range, want) => {
    expect(largestOffset(count, range)).toBe(want);
  });
});

describe('canPanLater', () => {
  it.each([
    ['before the largest offset', 17, 30, 12, true],
    ['at the largest offset', 18, 30, 12, false],
    ['past the largest offset', 24, 30, 12, false],
    ['fewer months than the range', 0, 30, 60, false],
    ['All', 0, 400, null, false],
  ])('%s', (_name, offset, count, range, want) => {
    expect(canPanLater(offset, count, range)).toBe(want);
  });
});

describe('panOffset', () => {
  // From an offset inside the window's reach both holds give the same.
  it.each<[string, number, -1 | 1, number, number | null, number]>([
    ['left stops at 0', 0, -1, 36, 12, 0],
    ['left by a year stops at 0', 5, -1, 240, 60, 0],
    ['left by one month', 5, -1, 240, 24, 4],
    ['left by a year on 10Y', 0, -1, 36, 120, 0],
    ['right by one month', 0, 1, 36, 12, 1],
    ['right stops at count − range', 24, 1, 36, 12, 24],
    ['right on 5Y with fewer months than the range', 0, 1, 36, 60, 0],
    ['right by a year', 0, 1, 240, 60, 12],
    ['right by a year on a long projection', 0, 1, 400, 60, 12],
    ['right by a year stops at the largest offset', 170, 1, 240, 60, 180],
    ['right by a year stops at the largest offset of a long projection', 336, 1, 400, 60, 340],
    ['right on 2Y is one month', 3, 1, 36, 24, 4],
    ['right on All stays', 0, 1, 400, null, 0],
  ])('%s', (_name, offset, direction, count, range, want) => {
    for (const hold of ['inside', 'ahead'] as const) expect(panOffset(offset, direction, count, range, hold)).toBe(want);
  });

  // 30 months on 1Y: the largest offset is 18.
  it.each<[string, -1 | 1, PanHold, number]>([
    ['inside: left comes back to the largest', -1, 'inside', 18],
    ['ahead: left steps back from where it stands', -1, 'ahead', 23],
    ['inside: right comes back to the largest', 1, 'inside', 18],
    ['ahead: right comes back to the largest', 1, 'ahead', 18],
  ])('from past the largest offset, %s', (_name, direction, hold, want) => {
    expect(panOffset(24, direction, 30, 12, hold)).toBe(want);
  });
});

describe('rangeLabel', () => {
  it.each([
    [12, '1Y'],
    [60, '5Y'],
    [null, 'All'],
    [36, '36 mo'],
  ])('labels %s as %s', (months, want) => {
    expect(rangeLabel(months)).toBe(want);
  });
});
