import { describe, expect, it } from 'vitest';
import { centsText, plainNumber } from './plainNumber';
import { toCents } from './money';

describe('stored numbers as plain digits', () => {
  it.each([
    { value: 1e-7, plain: '0.0000001', cents: '0.00' },
    { value: 5.551115123125783e-17, plain: '0.00000000000000005551115123125783', cents: '0.00' },
    { value: 1e21, plain: '1000000000000000000000', cents: '1000000000000000000000.00' },
    { value: -2.5e22, plain: '-25000000000000000000000', cents: '-25000000000000000000000.00' },
    { value: 1.999, plain: '1.999', cents: '2.00' },
    { value: 0.005, plain: '0.005', cents: '0.01' },
    { value: -0, plain: '0', cents: '0.00' },
    { value: -200.5, plain: '-200.5', cents: '-200.50' },
  ])('$value', ({ value, plain, cents }) => {
    expect(plainNumber(value)).toBe(plain);
    expect(Number(plainNumber(value))).toBe(value === 0 ? 0 : value);
    expect(centsText(value)).toBe(cents);
  });
});

describe('toCents', () => {
  it.each([
    { value: 0.3 + -0.1 + -0.2, cents: 0 },
    { value: -0.004, cents: 0 },
    { value: 2.675, cents: 2.68 },
    { value: -2.675, cents: -2.68 },
    { value: 1e21, cents: 1e21 },
  ])('$value', ({ value, cents }) => {
    expect(Object.is(toCents(value), cents)).toBe(true);
  });
});
