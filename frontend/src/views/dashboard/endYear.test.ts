import { describe, expect, it } from 'vitest';
import { reachedEndYear } from './endYear';

describe('reachedEndYear', () => {
  const today = new Date(2026, 0, 10);
  it.each([
    ['this year, in its January', { projection_end_year: 2026 }, 2026],
    ['a past year', { projection_end_year: 2019 }, 2019],
    ['next year', { projection_end_year: 2027 }, null],
    ['no end year stored', {}, null],
    ['no settings loaded', null, null],
    ['a year that is not an integer', { projection_end_year: 2025.5 }, null],
  ])('%s', (_name, settings, want) => {
    expect(reachedEndYear(settings, today)).toBe(want);
  });
});
