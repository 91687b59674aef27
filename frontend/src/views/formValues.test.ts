import { describe, expect, it } from 'vitest';
import { END_BEFORE_START, endMonthError, hasName } from './formValues';

describe('required names', () => {
  it.each([
    ['Rent', true],
    [' Rent ', true],
    ['', false],
    ['   ', false],
    ['\t\n', false],
    ['\u00a0', false],
  ])('"%s" counts as a name: %s', (text, want) => {
    expect(hasName(text)).toBe(want);
  });
});

describe('an end month before the start month', () => {
  it.each([
    { start: '2026-03', end: '2026-02', want: END_BEFORE_START },
    { start: '2026-03', end: '2025-12', want: END_BEFORE_START },
    { start: '2026-03', end: '2026-03', want: null },
    { start: '2026-03', end: '2027-01', want: null },
    { start: '2026-03', end: '', want: null },
    { start: '', end: '2026-02', want: null },
  ])('$start to $end', ({ start, end, want }) => {
    expect(endMonthError(start, end)).toBe(want);
  });
});
