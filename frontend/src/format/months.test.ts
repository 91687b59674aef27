import { describe, expect, it } from 'vitest';
import { currentMonth, formatLongMonth, formatPickerMonth, shortMonthLabel, toPickerMonth, toStoredMonth } from './months';

describe('month texts', () => {
  it.each([
    ['2026-01', 'January 2026'],
    ['2026-12-01', 'December 2026'],
    ['', '—'],
    [null, '—'],
  ])('long month of %s', (month, want) => {
    expect(formatLongMonth(month)).toBe(want);
  });

  it.each([
    ['2026-01-01', 8, "Jan '26"],
    ['2026-01-01', 9, '2026'],
    ['2030-07', 1, "Jul '30"],
    ['', 3, ''],
  ])('label of %s with step %i', (month, step, want) => {
    expect(shortMonthLabel(month, step)).toBe(want);
  });

  it('converts between stored and picker months', () => {
    expect(toPickerMonth('2027-03-01')).toBe('2027-03');
    expect(toPickerMonth(null)).toBe('');
    expect(toStoredMonth('2027-03')).toBe('2027-03-01');
    expect(toStoredMonth('')).toBeNull();
    expect(formatPickerMonth('2027-03')).toBe('Mar 2027');
  });

  it('takes the current month from the local date', () => {
    expect(currentMonth(new Date(2026, 0, 31, 23, 59))).toBe('2026-01-01');
    expect(currentMonth(new Date(2026, 11, 1, 0, 0))).toBe('2026-12-01');
  });
});
