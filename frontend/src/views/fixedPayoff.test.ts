import { describe, expect, it } from 'vitest';
import { fixedPaymentMonths, horizonMonths } from './fixedPayoff';

describe('fixedPaymentMonths', () => {
  it.each<[string, number, number, number, number | null]>([
    ['ten payments of a tenth', 1000, 0, 100, 10],
    ['a partial last payment', 1050, 0, 100, 11],
    ['interest goes on before the payment', 1000, 0.12, 1000, 2],
    ['nothing owed', 0, 0.2, 50, 0],
    ['cleared on the horizon\'s last payment', horizonMonths, 0, 1, horizonMonths],
    ['not cleared within the horizon', horizonMonths + 0.5, 0, 1, null],
    ['a payment that only covers the interest', 1000, 0.24, 20, null],
    ['a rate that is not a number', 1000, Number.NaN, 100, null],
  ])('%s', (_name, owed, rate, payment, want) => {
    expect(fixedPaymentMonths(owed, rate, payment)).toBe(want);
  });
});
