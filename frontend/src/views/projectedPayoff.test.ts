import { describe, expect, it } from 'vitest';
import { paidOffIndex } from './projectedPayoff';

describe('paidOffIndex', () => {
  it.each<[string, number[], number | null]>([
    ['reaches 0 in month 7', [600, 500, 400, 300, 200, 100, 50, 0, 0, 0], 7],
    ['never positive', [0, 0, 0], null],
    ['starts at 0', [0, 100, 0], 2],
    ['never reaches 0', [300, 200, 100], null],
    ['first of two payoffs', [100, 0, 50, 0], 1],
  ])('%s', (_name, values, want) => {
    expect(paidOffIndex(values)).toBe(want);
  });
});
