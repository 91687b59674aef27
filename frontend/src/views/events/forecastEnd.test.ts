import { describe, expect, it } from 'vitest';
import { afterForecast, afterForecastMark, forecastLastMonth, savedToast } from './forecastEnd';

describe("the forecast's end", () => {
  it.each<[unknown, string | null]>([
    [2031, '2031-01-01'],
    [2069, '2069-01-01'],
    [null, null],
    ['2031', null],
    [2031.5, null],
  ])('an end year of %s ends the forecast with %s', (year, last) => {
    expect(forecastLastMonth({ projection_end_year: year })).toBe(last);
  });

  it('is unknown before the settings are', () => {
    expect(forecastLastMonth(null)).toBeNull();
  });

  it.each<[unknown, string | null, boolean]>([
    ['2031-01-01', '2031-01-01', false],
    ['2031-02-01', '2031-01-01', true],
    ['2030-12-01', '2031-01-01', false],
    ['2031-02', '2031-01-01', true],
    ['2040-06-01', null, false],
    [null, '2031-01-01', false],
    ['', '2031-01-01', false],
  ])('%s after a last month of %s: %s', (month, last, after) => {
    expect(afterForecast(month, last)).toBe(after);
  });

  it('names the last month as the page writes months, in the mark and in a save', () => {
    expect(afterForecastMark('2031-01-01')).toBe('After the forecast ends (January 2031)');
    expect(savedToast('Income event added', '2031-08-01', '2031-01-01')).toBe('Income event added — after the forecast ends (January 2031)');
    expect(savedToast('Expense updated', '2031-01-01', '2031-01-01')).toBe('Expense updated');
    expect(savedToast('Milestone added', '2040-01-01', null)).toBe('Milestone added');
  });
});
