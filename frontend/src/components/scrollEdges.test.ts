import { describe, expect, it } from 'vitest';
import { moreEdges } from './scrollEdges';

describe('edges with more to scroll to', () => {
  it.each([
    { name: 'content that fits', scroll: { scrollLeft: 0, clientWidth: 600, scrollWidth: 600 }, want: '' },
    { name: 'at the start of a wide table', scroll: { scrollLeft: 0, clientWidth: 600, scrollWidth: 1400 }, want: 'right' },
    { name: 'in the middle', scroll: { scrollLeft: 300, clientWidth: 600, scrollWidth: 1400 }, want: 'left right' },
    { name: 'at the end', scroll: { scrollLeft: 800, clientWidth: 600, scrollWidth: 1400 }, want: 'left' },
    { name: 'a fraction short of the end, as a zoomed page stops', scroll: { scrollLeft: 799.6, clientWidth: 600, scrollWidth: 1400 }, want: 'left' },
    { name: 'a fraction past the start', scroll: { scrollLeft: 0.4, clientWidth: 600, scrollWidth: 1400 }, want: 'right' },
  ])('$name', ({ scroll, want }) => {
    expect(moreEdges(scroll)).toBe(want);
  });
});
