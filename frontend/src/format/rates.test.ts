import { describe, expect, it } from 'vitest';
import { percentText, raisedByPercent, rateFromPercent } from './rates';

describe('a stored rate as the percentage a field shows', () => {
  it.each([
    { rate: 0.06125, shown: '6.125' },
    { rate: 0.2699, shown: '26.99' },
    { rate: 0.005, shown: '0.5' },
    { rate: 0.01875, shown: '1.875' },
    { rate: 0.0001, shown: '0.01' },
    { rate: 0.07, shown: '7' },
    { rate: 0, shown: '0' },
    { rate: -0.015, shown: '-1.5' },
    { rate: 1e-9, shown: '0.0000001' },
    { rate: 0.018799999999999997, shown: '1.88' },
    { rate: null, shown: '' },
    { rate: undefined, shown: '' },
    { rate: Number.NaN, shown: '' },
    { rate: '0.05', shown: '' },
  ])('$rate shows "$shown"', ({ rate, shown }) => {
    expect(percentText(rate)).toBe(shown);
  });
});

describe('a percentage field as the fraction it stores', () => {
  it.each([
    { text: '1.875', stored: 0.01875 },
    { text: '1.88', stored: 0.0188 },
    { text: '6.125', stored: 0.06125 },
    { text: '24.99', stored: 0.2499 },
    { text: '7', stored: 0.07 },
    { text: ' 4.25% ', stored: 0.0425 },
    { text: '', stored: null },
    { text: '   ', stored: null },
    { text: 'abc', stored: null },
    { text: '-1.5', stored: -0.015 },
  ])('"$text" stores $stored', ({ text, stored }) => {
    expect(rateFromPercent(text)).toBe(stored);
  });

  it.each([0.06125, 0.2699, 0.005, 0.01875, 0.0001, 0.018799999999999997, 0.1 + 0.2])('an untouched field sends %s back as stored', (rate) => {
    expect(rateFromPercent(percentText(rate), rate)).toBe(rate);
  });

  it('a changed field sends what it shows', () => {
    expect(rateFromPercent('1.875', 0.018799999999999997)).toBe(0.01875);
    expect(rateFromPercent('', 0.05)).toBeNull();
  });
});

describe('an amount raised by a percentage', () => {
  it.each([
    { base: 1001, percent: 2.5, want: 1026.03 },
    { base: 4850, percent: 2, want: 4947 },
    { base: 4850, percent: 3, want: 4995.5 },
    { base: 1, percent: 0.5, want: 1.01 },
    { base: 5000, percent: -10, want: 4500 },
    { base: 100.1, percent: 0.5, want: 100.6 },
  ])('$base by $percent % is $want', ({ base, percent, want }) => {
    expect(raisedByPercent(base, percent)).toBe(want);
  });
});
