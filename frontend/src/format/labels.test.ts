import { describe, expect, it } from 'vitest';
import { frequencyLabel } from './choices';
import { seriesColor } from './labels';

describe('fixed lists', () => {
  it('labels frequencies and cycles the series palette', () => {
    expect(frequencyLabel('biweekly')).toBe('Twice a month');
    expect(frequencyLabel('semiannual')).toBe('Every 6 months');
    expect(frequencyLabel('fortnightly')).toBe('fortnightly');
    expect(seriesColor(0)).toBe('#F59E0B');
    expect(seriesColor(9)).toBe('#38BDF8');
  });
});
