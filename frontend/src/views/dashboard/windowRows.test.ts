import { describe, expect, it } from 'vitest';
import { rowPitch, spacerHeights } from './windowRows';

describe('rowPitch', () => {
  it.each([
    ['no rows', [], null],
    ['one row gives its height', [{ top: 100, height: 53.4 }], 53.4],
    ['two rows: top to top, with the shared border', [{ top: 100, height: 52.9 }, { top: 152.9, height: 53.4 }], 52.9],
    // The first drawn row may follow a spacer and lack the border it would share; the last two never do.
    ['the last two rows', [{ top: 0, height: 52.9 }, { top: 52.9, height: 53.4 }, { top: 106.3, height: 53.4 }], 53.4],
  ])('%s', (_name, rects, want) => {
    const got = rowPitch(rects);
    if (want === null) expect(got).toBeNull();
    else expect(got).toBeCloseTo(want, 6);
  });
});

describe('spacerHeights', () => {
  it.each([
    ['all rows drawn', 0, 500, 500, { before: 0, after: 0 }],
    ['rows 10 to 19 of 100 at 50', 500, 1000, 5000, { before: 500, after: 4000 }],
    ['the last rows', 4500, 5000, 5000, { before: 4500, after: 0 }],
    ['never negative', -3, 5002, 5000, { before: 0, after: 0 }],
  ])('%s', (_name, first, last, total, want) => {
    expect(spacerHeights(first, last, total)).toEqual(want);
  });
});
