import { describe, expect, it } from 'vitest';
import { customYearError, endYearError, endYearForChoice, endYearOf, horizonChoice, horizonOptions, typedEndYear } from './horizon';

const Y = 2026;

describe('horizon', () => {
  it.each([
    ['stored end year', { projection_end_year: 2051 }, 2051],
    ['missing', {}, 2066],
    ['no settings', null, 2066],
    ['not an integer', { projection_end_year: '2050' }, 2066],
  ])('end year from %s', (_name, settings, want) => {
    expect(endYearOf(settings, Y)).toBe(want);
  });

  it.each([
    [Y + 20, '20'],
    [Y + 40, '40'],
    [Y + 50, '50'],
    [Y + 33, 'custom'],
    [Y + 55, 'custom'],
    [Y, 'custom'],
  ])('%i is the choice %s', (endYear, want) => {
    expect(horizonChoice(endYear, Y)).toBe(want);
  });

  it.each([
    ['25', Y + 40, Y + 25],
    ['custom', Y + 33, Y + 33],
  ])('choosing %s', (choice, endYear, want) => {
    expect(endYearForChoice(choice, endYear, Y)).toBe(want);
  });

  it.each([
    ['2070', 2070],
    [' 2070 ', 2070],
    ['２１００', 2100],
    ['20a7', 2059],
    ['2030.5', 2059],
    ['-2070', 2059],
    ['abc', 2059],
    ['', 2059],
  ])('typing %j', (text, want) => {
    expect(typedEndYear(text, 2059)).toBe(want);
  });

  const rangeError = 'Enter a year from 2027 to 2126.';

  it.each([
    [Y - 1, rangeError],
    [Y, rangeError],
    [Y + 1, null],
    [Y + 100, null],
    [Y + 101, rangeError],
  ])('end year %i has the error %j', (endYear, want) => {
    expect(endYearError(endYear, Y)).toBe(want);
  });

  it.each([
    ['2027', null],
    ['2126', null],
    ['２１００', null],
    ['2127', rangeError],
    ['2026', rangeError],
    ['20a7', rangeError],
    ['abc', rangeError],
    ['', rangeError],
  ])('the custom text %j has the error %j', (text, want) => {
    expect(customYearError(text, Y)).toBe(want);
  });

  it('offers only horizons that end after this year', () => {
    for (const { value } of horizonOptions.filter((o) => o.value !== 'custom')) {
      expect(endYearError(endYearForChoice(value, Y, Y), Y)).toBeNull();
    }
  });
});
